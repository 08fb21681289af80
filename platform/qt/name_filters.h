// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QStringList>
#include <string>

// Turns the game's filter text, "description|pattern" pairs joined by '|',
// into Qt's name filters "description (patterns)". Qt reads the patterns
// only from a trailing parenthesis, so a description that merely mentions
// them (or ends in a blank) gets them appended in Qt's form.
QStringList qtNameFilters(const std::string& filter);
