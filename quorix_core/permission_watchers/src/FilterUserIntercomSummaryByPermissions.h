#pragma once

#include "UserIntercomSummary.h"

class Engine;

// The summary without the rooms where the user lacks the intercom right of
// that direction (listen, talk, watch video, stream video); null stays null.
// Callers name the two arguments in either order.
UserIntercomSummary filterUserIntercomSummaryByPermissions(const UserIntercomSummary &summary,
                                                           Engine *engine);
UserIntercomSummary filterUserIntercomSummaryByPermissions(Engine *engine,
                                                           const UserIntercomSummary &summary);
