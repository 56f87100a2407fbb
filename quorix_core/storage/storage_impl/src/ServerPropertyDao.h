#pragma once

class ServerProperty;
class ServerPropertyType;

// The SERVER_PROPERTY table: one settings blob per property type.
class ServerPropertyDao
{
public:
    virtual ~ServerPropertyDao() = default;

    virtual void insertServerProperty(const ServerProperty &serverProperty) = 0;
    virtual void updateServerProperty(const ServerProperty &serverProperty) = 0;
    virtual ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &type)
        = 0;
};
