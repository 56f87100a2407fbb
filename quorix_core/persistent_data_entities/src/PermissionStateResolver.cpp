/*
 * Collects the states of one right layer by layer and folds them into a single result. addLayer
 * appends to two parallel arrays and corrects the new top state with the help of possible, which
 * judges the top against what lies below. Layers must therefore be added from the most general up.
 */
#include "PermissionStateResolver.h"

bool PermissionStateResolver::Possible::allows(PermissionState state) const
{
    switch (state.value()) {
    case PermissionState::Denied:
        return denied;
    case PermissionState::Granted:
        return granted;
    case PermissionState::Inherited:
        return inherited;
    }
    return false;
}

void PermissionStateResolver::addLayer(PermissionState state, bool isRestrictingLayer)
{
    // Both arrays grow before possible is asked, because it reads the new layer's flag as the last
    // one.
    m_layers.append(state);
    m_restrictingFlags.append(isRestrictingLayer);
    // The first layer is kept exactly as given.
    if (m_layers.size() == 1) {
        return;
    }
    const Possible allowed = possible();
    if (allowed.allows(state)) {
        return;
    }
    m_layers.last() = allowed.inherited ? PermissionState::Inherited : PermissionState::Denied;
}

PermissionState PermissionStateResolver::resolve() const
{
    // Granted, Inherited, Denied folds to Granted, Granted, then Denied.
    PermissionState result = PermissionState::Inherited;
    for (const PermissionState &layer : m_layers) {
        result = result.overriddenBy(layer);
    }
    return result;
}

PermissionStateResolver::Possible PermissionStateResolver::possible() const
{
    const qsizetype count = m_layers.size();
    if (count == 0) {
        return Possible {false, false, false};
    }
    Possible result {true, true, true};
    if (m_restrictingFlags.last()) {
        result.granted = false;
    }
    // The bottom layer must decide.
    if (count == 1) {
        result.inherited = false;
    }
    if (count >= 2 && m_restrictingFlags.at(count - 2)) {
        // What the layers under a restricting layer deny, the layer right
        // above it cannot grant back.
        PermissionState fold = m_layers.first();
        // The fold stops below the restricting layer. With Denied, a restricting Inherited and a
        // new top, the fold is Denied, so the top may be only Denied or Inherited.
        for (qsizetype i = 1; i < count - 2; ++i) {
            fold = fold.overriddenBy(m_layers.at(i));
        }
        if (fold == PermissionState::Denied) {
            result.granted = false;
        }
    }
    return result;
}

QList<PermissionState> PermissionStateResolver::possibleValues() const
{
    const Possible allowed = possible();
    QList<PermissionState> result;
    if (allowed.denied) {
        result.append(PermissionState::Denied);
    }
    if (allowed.granted) {
        result.append(PermissionState::Granted);
    }
    if (allowed.inherited) {
        result.append(PermissionState::Inherited);
    }
    return result;
}
