/*
 * Hands out the process's one logger, built on first use, and forwards the configuration-lines
 * switch to its class.
 */
#include "ApplicationLogger.h"

#include "impl/ApplicationLoggerImpl.h"

ApplicationLogger *ApplicationLogger::instance()
{
    static application_logger_impl::ApplicationLoggerImpl logger;
    return &logger;
}

void ApplicationLogger::setConfigurationLinesEnabled(bool enabled)
{
    application_logger_impl::ApplicationLoggerImpl::setConfigurationLinesEnabled(enabled);
}
