#pragma once

#include <QList>

#include "UserSessionInfo.h"

class UserSessionInfoList : public QList<UserSessionInfo>
{
public:
    using QList<UserSessionInfo>::QList;
    UserSessionInfoList() = default;
    UserSessionInfoList(const QList<UserSessionInfo> &other)
        : QList<UserSessionInfo>(other)
    { }
};
