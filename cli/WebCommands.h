#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace kestrin {

// kestrin rooms: the booking engine's room list into the store.
int RunRoomsCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                    QTextStream& err);
// kestrin view-inventory / modify-inventory: the inventory requests; the answer is printed.
int RunViewInventoryCommand(const QCommandLineParser& parser, const QString& workDir,
                            QTextStream& out, QTextStream& err);
int RunModifyInventoryCommand(const QCommandLineParser& parser, const QString& workDir,
                              QTextStream& out, QTextStream& err);
// kestrin print-archive: the reservation archive handed to the print program.
int RunPrintArchiveCommand(const QCommandLineParser& parser, const QString& workDir,
                           QTextStream& out, QTextStream& err);

} // namespace kestrin
