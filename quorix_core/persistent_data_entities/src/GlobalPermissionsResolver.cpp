/*
 * Keeps the layers in the order they were added and runs a new PermissionStateResolver for each
 * row of GlobalPermissions::kFields, so a right added to that table is resolved here without
 * further change.
 */
#include "GlobalPermissionsResolver.h"

#include "PermissionStateResolver.h"

void GlobalPermissionsResolver::addLayer(const GlobalPermissions &layer)
{
    m_layers.append(layer);
}

GlobalPermissions GlobalPermissionsResolver::resolve() const
{
    GlobalPermissions result;
    for (const GlobalPermissions::Field &field : GlobalPermissions::kFields) {
        PermissionStateResolver resolver;
        for (const GlobalPermissions &layer : m_layers) {
            resolver.addLayer(layer.*field.member, false);
        }
        result.*field.member = resolver.resolve();
    }
    return result;
}
