#include "context/SettingsForm.h"

namespace kestrin {

QString SettingsForm::label(int field)
{
    static const std::array<const char16_t*, FieldCount> Labels{
        u"Host name", u"Porta",      u"URI",       u"Account",  u"Password",
        u"Hotel ID",  u"Portals ID", u"Cod. Arr.", u"Cod. Add."};
    return QString::fromUtf16(Labels.at(field));
}

SettingsForm SettingsForm::designDefaults()
{
    SettingsForm form;
    form.fields[HostName] = QStringLiteral("https://inventory.velmora.example/wbservices/");
    form.fields[Port] = QStringLiteral("443");
    form.fields[Uri] = QStringLiteral("/wbservices/");
    return form;
}

} // namespace kestrin
