// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/keys_box.h"

#include <QMessageBox>

#include "platform/keys_help.h"

namespace {

// Builds the QString from the view's pointer and size, so a view that is not null-terminated is
// read only up to its length, as UTF-8.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Adds one bold heading row per group and one row per key line, in kKeyHelp's order, and skips
// PageOnly groups. Every text is HTML-escaped, so a key named "<" or "&" shows as written.
QString keysBoxText() {
    QString html = QStringLiteral("<table cellspacing=\"2\">");
    for (const KeyHelpGroup& group : kKeyHelp) {
        if (group.where == KeyHelpWhere::PageOnly) continue;
        html += QStringLiteral("<tr><td colspan=\"2\"><b>%1</b></td></tr>").arg(Text(group.heading).toHtmlEscaped());
        for (const KeyHelpLine& line : group.lines) {
            html += QStringLiteral("<tr><td>%1&nbsp;&nbsp;</td><td>%2</td></tr>")
                        .arg(Text(line.keys).toHtmlEscaped(), Text(line.action).toHtmlEscaped());
        }
    }
    return html + QStringLiteral("</table>");
}

void showKeysBox(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Keys..."), keysBoxText(), QMessageBox::Ok, parent);
    // Without rich text the box would show the table markup as plain characters.
    box.setTextFormat(Qt::RichText);
    box.exec();
}
