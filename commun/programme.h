#pragma once
class QApplication;
class QString;
// What every program of the suite does first: its names, French locale and Qt's own French
// texts (standard dialogs: printing, files).
void initialiserProgramme(QApplication &app, const QString &nom, const QString &titre);
