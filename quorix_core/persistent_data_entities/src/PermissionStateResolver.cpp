#include "PermissionStateResolver.h"

void PermissionStateResolver::addLayer(PermissionState state, bool isRestrictingLayer)
{
    m_layers.append(state);
    m_restrictingFlags.append(isRestrictingLayer);
    if (m_layers.size() == 1) {
        return;
    }
    const QList<PermissionState> possible = possibleValues();
    if (possible.contains(state)) {
        return;
    }
    m_layers.last() = possible.contains(PermissionState::Inherited) ? PermissionState::Inherited
                                                                    : PermissionState::Denied;
}

PermissionState PermissionStateResolver::resolve() const
{
    PermissionState result = PermissionState::Inherited;
    for (const PermissionState &layer : m_layers) {
        result = result.overriddenBy(layer);
    }
    return result;
}

QList<PermissionState> PermissionStateResolver::possibleValues() const
{
    const qsizetype count = m_layers.size();
    if (count == 0) {
        return {};
    }
    bool denied = true;
    bool granted = true;
    bool inherited = true;
    if (m_restrictingFlags.last()) {
        granted = false;
    }
    // The bottom layer must decide.
    if (count == 1) {
        inherited = false;
    }
    if (count >= 2 && m_restrictingFlags.at(count - 2)) {
        // What the layers under a restricting layer deny, the layer right
        // above it cannot grant back.
        PermissionState fold = m_layers.first();
        for (qsizetype i = 1; i < count - 2; ++i) {
            fold = fold.overriddenBy(m_layers.at(i));
        }
        if (fold == PermissionState::Denied) {
            granted = false;
        }
    }
    QList<PermissionState> result;
    if (denied) {
        result.append(PermissionState::Denied);
    }
    if (granted) {
        result.append(PermissionState::Granted);
    }
    if (inherited) {
        result.append(PermissionState::Inherited);
    }
    return result;
}
