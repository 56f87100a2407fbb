/*
 * Hands out process-wide generation numbers from an atomic counter, starting at 1.
 */
#include "UserSessionLookup.h"

#include <atomic>

UserSessionLookup::~UserSessionLookup() = default;

quint64 UserSessionLookup::newUserSessionGeneration()
{
    static std::atomic<quint64> s_lastGeneration {0};
    return ++s_lastGeneration;
}
