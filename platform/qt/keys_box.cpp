// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/keys_box.h"

#include <QMessageBox>

namespace {

struct KeyLine {
    const char* keys;
    const char* action;
};

struct KeyGroup {
    const char* heading;
    std::initializer_list<KeyLine> lines;
};

const KeyGroup kGroups[] = {
    {"Choosing a skydiver",
     {{"Up, Down", "choose a skydiver"},
      {"Tab", "the bonus sites, once all three skydivers are unlocked"},
      {"Space", "jump with the skydiver chosen"}}},
    {"In the air", {{"Arrow keys", "steer"}, {"Space", "open the parachute"}}},
    {"On the ground", {{"Space", "go on"}}},
    {"At any time",
     {{"F2", "new game"},
      {"F3", "pause the jump, and go on"},
      {"F4", "joystick or gamepad on and off"},
      {"F5", "save the game"},
      {"F7", "load a saved game"},
      {"Ctrl+X", "exit the game"},
      {"F11, Alt+Return", "full screen on and off"}}},
    {"Gamepad (its first press turns it on; F4 turns it off)",
     {{"D-pad, left stick", "as the arrow keys (pushed most of the way)"},
      {"A, B, X, Y", "as Space"},
      {"LB, RB", "as Tab"},
      {"Start", "new game"},
      {"Back", "pause the jump, and go on; held: the menu bar"},
      {"Guide", "the menu bar: d-pad to move, A to choose, B to close"},
      {"In a box", "A for OK or Yes, B for No or Cancel, d-pad between buttons"},
      {"Name box", "d-pad up and down: the letter; left and right: the place"}}},
};

}  // namespace

QString keysBoxText() {
    QString html = QStringLiteral("<table cellspacing=\"2\">");
    for (const KeyGroup& group : kGroups) {
        html += QStringLiteral("<tr><td colspan=\"2\"><b>%1</b></td></tr>").arg(QString::fromUtf8(group.heading));
        for (const KeyLine& line : group.lines) {
            html += QStringLiteral("<tr><td>%1&nbsp;&nbsp;</td><td>%2</td></tr>")
                        .arg(QString::fromUtf8(line.keys).toHtmlEscaped(), QString::fromUtf8(line.action));
        }
    }
    return html + QStringLiteral("</table>");
}

void showKeysBox(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Keys..."), keysBoxText(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::RichText);
    box.exec();
}
