#pragma once

#include <QVarLengthArray>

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
    // A check stacks three layers at most.
    QVarLengthArray<RoomPermissions, 3> m_layers;
    QVarLengthArray<bool, 3> m_restrictingFlags;
};
