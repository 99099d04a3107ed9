#pragma once

#include "StandInState.h"

#include <QAbstractHttpServer>
#include <QSet>
#include <QStringList>

namespace kestrin::alpinebits {

struct StandInConfig
{
    QString user;
    QString password;
    QString hotelCode;
    QString stateDir;
    // What the server offers in the handshake: action names, and for
    // action_OTA_HotelInvCountNotif the capabilities.
    QStringList actions;
    QStringList freeRoomsSupports;
};

// One listening port of the AlpineBits stand-in: every POST is authenticated, read as a
// multipart form and answered by its action.
class StandInServer : public QAbstractHttpServer
{
public:
    StandInServer(const StandInConfig& config, StandInState* state);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    static void respond(const QHttpServerRequest& request, QTcpSocket* socket,
                        const QByteArray& body, int status = 200,
                        const QByteArray& type = "text/xml; charset=utf-8");
    QByteArray handshake(const QByteArray& request);
    QByteArray read(const QByteArray& request);
    QByteArray acknowledge(const QByteArray& request);
    QByteArray freeRooms(const QByteArray& request);
    QByteArray sale(const QByteArray& body);

    StandInConfig m_config;
    StandInState* m_state;
};

} // namespace kestrin::alpinebits
