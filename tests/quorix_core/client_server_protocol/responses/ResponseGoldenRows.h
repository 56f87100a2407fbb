#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "NetworkMessage.h"

// One message as its constructor builds it, the bytes written by hand from
// its item table (spaces between items only for reading), and its debug text.
struct GoldenRow
{
    const char *name;
    std::function<std::unique_ptr<client_server_protocol::NetworkMessage>()> make;
    QByteArray hex;
    QString text;
    // False for the one class that is only ever written.
    bool decodes = true;
};

inline QByteArray wireBytes(const QByteArray &hex)
{
    return QByteArray::fromHex(hex);
}

// Every golden row of the responses family; the fuzz seeds are written from
// the same table.
const QList<GoldenRow> &responseGoldenRows();
