#include "impl/EmailAddressVerificationDataPool.h"

#include <QDateTime>
#include <QTimer>

#include "QuorixServer.h"
#include "prime/ByteArrayUtil.h"

namespace network_message_processor_impl {

namespace {

const char kInstanceName[]
    = "network_message_processor_impl::EmailAddressVerificationDataPool::instance";

} // namespace

EmailAddressVerificationDataPool *EmailAddressVerificationDataPool::instance(QuorixServer *server)
{
    auto *pool = server->findChild<EmailAddressVerificationDataPool *>(QLatin1String(kInstanceName),
                                                                       Qt::FindDirectChildrenOnly);
    if (!pool) {
        pool = new EmailAddressVerificationDataPool(server);
        pool->setObjectName(QLatin1String(kInstanceName));
    }
    return pool;
}

EmailAddressVerificationDataPool::EmailAddressVerificationDataPool(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Once a second is plenty: finding and checking skip expired entries on
    // their own, so the timer only bounds the memory.
    m_timer->setInterval(kPurgeIntervalMillis);
    connect(m_timer, &QTimer::timeout, this, &EmailAddressVerificationDataPool::service);
    m_timer->start();
}

EmailAddressVerificationDataPool::~EmailAddressVerificationDataPool() = default;

void EmailAddressVerificationDataPool::setClock(const std::function<qint64()> &clock)
{
    m_clock = clock;
}

bool EmailAddressVerificationDataPool::isExpired(const EmailAddressVerificationData &data) const
{
    return data.createdUtcMillis() + kMaxAgeMillis < m_clock();
}

EmailAddressVerificationData
EmailAddressVerificationDataPool::createVerificationData(const QString &userName,
                                                         const QString &emailAddress)
{
    service();
    m_entries.removeIf([&](const EmailAddressVerificationData &data) {
        return data.userName() == userName || data.emailAddress() == emailAddress;
    });
    const EmailAddressVerificationData data(
        userName, emailAddress, QString::fromLatin1(ByteArrayUtil::random(8).toHex()), m_clock());
    m_entries.append(data);
    return data;
}

EmailAddressVerificationData
EmailAddressVerificationDataPool::findByUserName(const QString &userName) const
{
    for (const EmailAddressVerificationData &data : m_entries) {
        if (data.userName() == userName) {
            return isExpired(data) ? EmailAddressVerificationData() : data;
        }
    }
    return EmailAddressVerificationData();
}

void EmailAddressVerificationDataPool::service()
{
    m_entries.removeIf(
        [this](const EmailAddressVerificationData &data) { return isExpired(data); });
}

} // namespace network_message_processor_impl
