#include "cli/QtWarnings.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(QtWarnings)
};

QtMessageHandler previous = nullptr;
QAtomicInt lostSaid{0};

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg) {
        if (const auto plain = DatabaseDriverWarning(message)) {
            if (!plain->isEmpty() && lostSaid.testAndSetRelaxed(0, 1))
                std::fprintf(stderr, "kestrin: %s\n", plain->toLocal8Bit().constData());
            return;
        }
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

std::optional<QString> DatabaseDriverWarning(const QString& message)
{
    static const QStringList drivers{QStringLiteral("QSql"), QStringLiteral("QPSQL"),
                                     QStringLiteral("QSQLITE")};
    bool fromDriver = false;
    for (const QString& prefix : drivers)
        fromDriver = fromDriver || message.startsWith(prefix);
    if (!fromDriver)
        return std::nullopt;
    static const QStringList lost{
        QStringLiteral("server closed the connection"),
        QStringLiteral("no connection to the server"), QStringLiteral("terminating connection"),
        QStringLiteral("could not connect to server"), QStringLiteral("Connection refused")};
    for (const QString& text : lost) {
        if (message.contains(text, Qt::CaseInsensitive))
            return Texts::tr("la connessione al server del database si è interrotta (server "
                             "fermato o rete assente)");
    }
    return QString();
}

void CatchDatabaseDriverWarnings()
{
    previous = qInstallMessageHandler(handle);
}

} // namespace kestrin
