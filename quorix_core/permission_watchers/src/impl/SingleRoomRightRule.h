#pragma once

#include "PermissionRule.h"
#include "RuleSteps.h"

namespace permission_watchers_impl {

// The shape shared by the rules that read one room right: a room id as the
// only parameter, and the decision in Rule::decide.
template<typename Rule>
class SingleRoomRightRule : public PermissionRule<Rule, qint64>
{
public:
    using PermissionRule<Rule, qint64>::PermissionRule;

    qint64 roomId() const { return this->template parameter<0>(); }

    // Not covariant: Rule is incomplete where this base is instantiated.
    PermissionWatcher *clone(QObject *parent) const override { return this->cloneRule(parent); }
};

} // namespace permission_watchers_impl
