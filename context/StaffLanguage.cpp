/*
 * Picks the staff language from Kestrin.ini's choice or the system locale, installs one translator
 * for it at a time and remembers the language for StaffLocale. Both the translator and the
 * language live in function-local statics, so each install removes and deletes the previous
 * translator before loading the new one. Reading Kestrin.ini in the staff language reads the file
 * twice: first to learn the choice, then again after the install so that the messages it writes
 * while being read come out translated.
 */
#include "context/StaffLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace kestrin {

namespace {

// The translation in force, so that choosing again replaces it instead of stacking a second.
QPointer<QTranslator>& installedTranslator()
{
    // A QPointer turns null if the translator is deleted elsewhere, for example together with the
    // application object that is its parent.
    static QPointer<QTranslator> translator;
    return translator;
}

StaffLanguage& installedLanguage()
{
    static StaffLanguage language = StaffLanguage::Italian;
    return language;
}

} // namespace

StaffLanguage ChooseStaffLanguage(KestrinIni::LanguageChoice choice, const QLocale& system)
{
    switch (choice) {
    case KestrinIni::LanguageChoice::Italian:
        return StaffLanguage::Italian;
    case KestrinIni::LanguageChoice::English:
        return StaffLanguage::English;
    case KestrinIni::LanguageChoice::System:
        break;
    }
    return system.language() == QLocale::English ? StaffLanguage::English : StaffLanguage::Italian;
}

QString InstallStaffLanguage(StaffLanguage language)
{
    if (QPointer<QTranslator>& old = installedTranslator(); old) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // Recorded before the catalogue is loaded, so StaffLocale follows the choice even when loading
    // fails.
    installedLanguage() = language;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The program's texts are Italian already; Qt's are English already.
    const QString folder = language == StaffLanguage::English
                               ? QStringLiteral(":/i18n")
                               : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString file = language == StaffLanguage::English ? QStringLiteral("kestrin_en.qm")
                                                            : QStringLiteral("qtbase_it.qm");
    // On failure the new translator is deleted and the message names the catalogue's full path in
    // native separators.
    if (!translator->load(file, folder)) {
        delete translator;
        return QCoreApplication::translate("StaffLanguage", "la traduzione %1 non si può caricare")
            .arg(QDir::toNativeSeparators(QDir(folder).filePath(file)));
    }
    QCoreApplication::installTranslator(translator);
    installedTranslator() = translator;
    return {};
}

KestrinIni ReadKestrinIniInStaffLanguage(const QString& workDir, QString* untranslated)
{
    const QString failed =
        InstallStaffLanguage(ChooseStaffLanguage(KestrinIni::read(workDir).Language));
    if (untranslated)
        *untranslated = failed;
    return KestrinIni::read(workDir);
}

QLocale StaffLocale()
{
    return installedLanguage() == StaffLanguage::English
               ? QLocale(QLocale::English, QLocale::UnitedStates)
               : QLocale(QLocale::Italian, QLocale::Italy);
}

} // namespace kestrin
