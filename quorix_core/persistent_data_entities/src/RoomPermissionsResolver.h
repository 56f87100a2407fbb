#pragma once

#include <QList>

#include "RoomPermissions.h"

// Resolves layers of room rights right by right; a layer added as
// restricting can take rights away but never grant them.
class RoomPermissionsResolver
{
public:
    // Layers go from the most general to the most specific.
    void addLayer(const RoomPermissions &layer, bool isRestrictingLayer);
    RoomPermissions resolve() const;

private:
    QList<RoomPermissions> m_layers;
    QList<bool> m_restrictingFlags;
};
