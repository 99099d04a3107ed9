#pragma once

#include <QString>
#include <optional>

namespace kestrin {

// A download asked for by a window while the service holds the download lock. The service runs
// as another user, so no signal can reach it: the window writes the request file
// "Kestrin.download-request" into the working folder, holding the day to download around
// ("DD/MM/YYYY", or nothing for today), and the service, which watches the folder, takes the
// file and carries the download out.
namespace downloadrequest {

inline constexpr auto FileName = "Kestrin.download-request";

// Writes the request for `date` (empty: today). No value when written; otherwise why not.
std::optional<QString> Write(const QString& workDir, const QString& date);

// Takes the waiting request, removing its file: its day (empty for today). No value when no
// request waits, or when it could not be removed (it would be carried out twice).
std::optional<QString> Take(const QString& workDir);

} // namespace downloadrequest

} // namespace kestrin
