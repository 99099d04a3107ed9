#pragma once

#include <QString>
#include <array>

namespace kestrin {

// What the settings window shows: the "Attivo" check box and its nine fields, in the order of
// lines 2 to 10 of "KestrinParam.txt" ("Host name", "Porta", "URI", "Account", "Password",
// "Hotel ID", "Portals ID", "Cod. Arr.", "Cod. Add.").
struct SettingsForm
{
    static constexpr int FieldCount = 9;
    enum Field
    {
        HostName,
        Port,
        Uri,
        Account,
        Password,
        HotelId,
        PortalsId,
        ArrangementCode,
        ChargeCode
    };

    bool active = false;
    std::array<QString, FieldCount> fields;

    // The window's own values, shown when there is no settings file.
    static SettingsForm designDefaults();
    // The label beside a field in the settings window, which messages about it use too.
    static QString label(int field);
};

} // namespace kestrin
