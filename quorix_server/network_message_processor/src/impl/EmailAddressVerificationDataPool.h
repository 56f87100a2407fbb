#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include "impl/EmailAddressVerificationData.h"

class QTimer;
class QuorixServer;

namespace network_message_processor_impl {

// The verification codes of self-registration, kept in memory for five
// minutes: one entry per user name and one per address, oldest first.
class EmailAddressVerificationDataPool : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxAgeMillis = 300000;
    static constexpr int kPurgeIntervalMillis = 1000;

    // The one pool of the server, a child of it, made on first use.
    static EmailAddressVerificationDataPool *instance(QuorixServer *server);

    explicit EmailAddressVerificationDataPool(QObject *parent = nullptr);
    ~EmailAddressVerificationDataPool() override;

    // Replaces any entry of the same user name or address by a new code.
    EmailAddressVerificationData createVerificationData(const QString &userName,
                                                        const QString &emailAddress);
    // The live entry of that user name, or the null value.
    EmailAddressVerificationData findByUserName(const QString &userName) const;

    // Tests move time on their own; the clock gives UTC milliseconds.
    void setClock(const std::function<qint64()> &clock);

public slots:
    void service();

private:
    bool isExpired(const EmailAddressVerificationData &data) const;

    QList<EmailAddressVerificationData> m_entries;
    QTimer *m_timer = nullptr;
    std::function<qint64()> m_clock;
};

} // namespace network_message_processor_impl
