// Gives the value of [Params] CodeMaitre of RAPPORT.INI: the master code is typed twice
// without echo, upper-cased as the identification window types it, and its salted hash printed.
#include "platform/profile/secret.h"
#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string lireSansEcho(const char *invite)
{
    std::fputs(invite, stderr);
    std::fflush(stderr);
    termios avant{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &avant) == 0;
    if (terminal) {
        termios sans = avant;
        sans.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sans);
    }
    std::string ligne;
    std::getline(std::cin, ligne);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &avant);
        std::fputs("\n", stderr);
    }
    return ligne;
}

} // namespace

int main()
{
    const QString code =
        QString::fromStdString(lireSansEcho("Code maître (6 caractères) : ")).trimmed().toUpper();
    if (code.size() != 6) {
        std::fputs("Le code maître doit avoir 6 caractères.\n", stderr);
        return 1;
    }
    const QString encore =
        QString::fromStdString(lireSansEcho("Confirmez le code : ")).trimmed().toUpper();
    if (encore != code) {
        std::fputs("Les deux saisies diffèrent.\n", stderr);
        return 1;
    }
    std::fputs("Valeur à placer dans [Params] de RAPPORT.INI :\n", stderr);
    std::printf("CodeMaitre=%s\n", plat::empreinteSecret(code).toUtf8().constData());
    return 0;
}
