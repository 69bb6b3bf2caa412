#pragma once
// Help: pages in HTML shipped with the programs (help/), shown in one help window.
#include <QString>

class QWidget;

// The help file of the program ("kalvero"): the F1 key opens it at the topic of the window
// that has the focus (its "HelpContextID" property), or at its contents.
void attacherAide(const QString &fichier);
QString aideAttachee();

// Shows the help window on a file's topic (0 = contents). "aide" is the page on using help.
void afficherAide(const QString &fichier, int topic = 0);

// Topic of a widget: the nearest "HelpContextID" property up its parents, 0 when none.
int topicAide(const QWidget *w);

// Path (resource) of a topic's page; falls back to the file's contents page.
QString pageAide(const QString &fichier, int topic);
