/*
 * Sets the application names, the default locale and Qt's translations, on an application object
 * that already exists.
 */
#include "commun/programme.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void initialiserProgramme(QApplication &app, const QString &nom, const QString &titre)
{
    QApplication::setApplicationName(nom);
    QApplication::setApplicationDisplayName(titre);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Owned by the application, so it lives as long as the texts are needed. If the file cannot be
    // loaded, it is not installed and the program goes on with Qt's untranslated texts.
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}
