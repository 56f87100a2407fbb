/*
 * Keeps the layers and their restricting flags in two lists that share an index, then resolves
 * each right of the field table separately, in the order the layers were added.
 */
#include "RoomPermissionsResolver.h"

#include "PermissionStateResolver.h"

void RoomPermissionsResolver::addLayer(const RoomPermissions &layer, bool isRestrictingLayer)
{
    m_layers.append(layer);
    m_restrictingFlags.append(isRestrictingLayer);
}

RoomPermissions RoomPermissionsResolver::resolve() const
{
    RoomPermissions result;
    for (const RoomPermissions::Field &field : RoomPermissions::kFields) {
        // A fresh resolver per right keeps one right's states out of the next.
        PermissionStateResolver resolver;
        for (qsizetype i = 0; i < m_layers.size(); ++i) {
            resolver.addLayer(m_layers.at(i).*field.member, m_restrictingFlags.at(i));
        }
        result.*field.member = resolver.resolve();
    }
    return result;
}
