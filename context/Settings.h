#pragma once

#include <QString>

namespace kestrin {

// The settings every part of the program reads: the web-service account and the booking codes
// of "KestrinParam.txt", and whether the staff are there to be asked. Empty (and the charge
// code 0) until they are first loaded.
struct Settings
{
    QString ActiveFlag;         // "1" or "0" (line 1 trimmed); nothing else reads it
    QString ServiceUrl;         // whole URL of the reservation download and the inventory requests
    QString ServicePort;        // shown and kept only
    QString ServicePath;        // shown and kept only
    QString AccountName;        // provider Name / userName of every request
    QString AccountPassword;    // never shown or logged: see MaskPassword
    QString HotelCode;          // the hotel at the booking engine
    QString PortalsId;          // kept only
    QString DefaultArrangement; // arrangement code of each registration
    qint16 DefaultChargeCode = 0; // charge item of the stay charge of each registration
    QString InteractiveMode;      // "1" while the staff can be asked and printing is wanted
};

} // namespace kestrin
