/*
 * Gives a new settings form its built-in service host, port 443 and path; every other field keeps
 * the form's own defaults.
 */
#include "app/SettingsForm.h"

namespace kestrin {

SettingsForm SettingsForm::designDefaults()
{
    SettingsForm form;
    form.fields[HostName] = QStringLiteral("https://inventory.velmora.example/wbservices/");
    form.fields[Port] = QStringLiteral("443");
    form.fields[Uri] = QStringLiteral("/wbservices/");
    return form;
}

} // namespace kestrin
