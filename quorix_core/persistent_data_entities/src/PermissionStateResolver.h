#pragma once

#include <QList>
#include <QVarLengthArray>

#include "PermissionState.h"

// Stacks the states that several layers give one right, the most general
// first. A restricting layer may deny a right or pass it on, never grant it.
class PermissionStateResolver
{
public:
    // A state the new layer may not have is replaced: by Inherited where that
    // is allowed, else by Denied.
    void addLayer(PermissionState state, bool isRestrictingLayer);
    // The state of the highest layer that is not Inherited; Inherited when
    // there is none.
    PermissionState resolve() const;
    // The states the top layer may have, given the layers below it.
    QList<PermissionState> possibleValues() const;

private:
    // Which states the top layer may have; possibleValues without a list.
    struct Possible
    {
        bool denied;
        bool granted;
        bool inherited;

        bool allows(PermissionState state) const;
    };
    Possible possible() const;

    // Every permission check resolves a few dozen rights of a few layers
    // each: they stay off the heap.
    QVarLengthArray<PermissionState, 4> m_layers;
    QVarLengthArray<bool, 4> m_restrictingFlags;
};
