// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/name_filters.h"

namespace {

// Example: " *.txt; *.md;" becomes "*.txt *.md", with blanks trimmed and the empty part after the
// last ';' dropped.
QString qtPatterns(const QString& pattern) {
    QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& part : parts) part = part.trimmed();
    return parts.join(QLatin1Char(' '));
}

QString qtNameFilter(const QString& description, const QString& pattern) {
    const QString patterns = qtPatterns(pattern);
    const QString label = description.trimmed();
    const QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
    // A label that already ends in the same parenthesis is kept as it is; an empty label gives the
    // parenthesis alone.
    if (label.endsWith(suffix)) return label;
    return label.isEmpty() ? suffix : label + QStringLiteral(" ") + suffix;
}

}  // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Reads pairs, so "Text|*.txt|All|*" gives two filters, and a last description without a
    // pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << qtNameFilter(parts[i], parts[i + 1]);
    return filters;
}
