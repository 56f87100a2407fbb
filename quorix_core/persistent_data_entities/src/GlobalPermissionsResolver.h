#pragma once

#include <QVarLengthArray>

#include "GlobalPermissions.h"

// Resolves layers of server-wide rights right by right; no layer restricts,
// so each right is the highest layer's state that is not Inherited.
class GlobalPermissionsResolver
{
public:
    // Layers go from the most general to the most specific.
    void addLayer(const GlobalPermissions &layer);
    GlobalPermissions resolve() const;

private:
    // A check stacks two layers.
    QVarLengthArray<GlobalPermissions, 2> m_layers;
};
