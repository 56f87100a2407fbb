#pragma once

#include "PermissionWatcher.h"

#include <cstddef>
#include <tuple>
#include <type_traits>

namespace permission_watchers_impl {

// The frame every rule shares: it keeps the rule's parameters, decides
// through the rule's static Derived::decide(params..., userId, engine) and
// decides once at construction. Base is PermissionWatcher, or a rule the new
// one extends; Base is then built first and decides on its own parameters
// before this part decides again.
//
// update() in the constructor reaches determinePermission() of this class,
// which calls the static decide only: nothing of Derived that is not built
// yet is touched.
template<typename Base, typename Derived, typename... Params>
class PermissionRuleOn : public Base
{
public:
    PermissionRuleOn(const std::decay_t<Params> &...params, qint64 userId, Engine *engine,
                     QObject *parent = nullptr)
        : Base(userId, engine, parent)
        , m_params(params...)
    {
        this->update();
    }

    Permission determinePermission() const override
    {
        return std::apply(
            [this](const auto &...params) {
                return Derived::decide(params..., this->userId(), this->engine());
            },
            m_params);
    }

protected:
    template<std::size_t Index>
    const auto &parameter() const
    {
        return std::get<Index>(m_params);
    }

    // The body of each rule's clone(), which stays in the rule so that it
    // returns the rule's own class.
    Derived *cloneRule(QObject *parent) const
    {
        return std::apply(
            [this, parent](const auto &...params) {
                return new Derived(params..., this->userId(), this->engine(), parent);
            },
            m_params);
    }

private:
    const std::tuple<std::decay_t<Params>...> m_params;
};

template<typename Derived, typename... Params>
class PermissionRule : public PermissionRuleOn<PermissionWatcher, Derived, Params...>
{
public:
    using PermissionRuleOn<PermissionWatcher, Derived, Params...>::PermissionRuleOn;
};

} // namespace permission_watchers_impl
