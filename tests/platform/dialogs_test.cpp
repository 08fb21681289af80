// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "platform/qt/difficulty_dialog.h"
#include "platform/qt/high_score_dialog.h"
#include "platform/qt/name_filters.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_modeless_dialogs.h"

namespace {

// mainWindow is declared before dialogs, which holds a reference to it, so it is built first and
// destroyed last.
class DialogsTest : public ::testing::Test {
protected:
    QWidget mainWindow;
    QtModelessDialogs dialogs{mainWindow};
    QtEventPump pump;
};

// The range 1 to 5 matches the five captions checked at the end, and the value is the 3 passed to
// showDifficulty.
TEST_F(DialogsTest, DifficultyScrollBarRunsFromSimpleToMad) {
    dialogs.showDifficulty(3, [](int) {});
    ASSERT_TRUE(dialogs.difficultyOpen());
    DifficultyDialog& dialog = *dialogs.difficultyDialog();
    const QScrollBar& scroll = dialog.scrollBar();
    EXPECT_EQ(scroll.minimum(), 1);
    EXPECT_EQ(scroll.maximum(), 5);
    EXPECT_EQ(scroll.singleStep(), 1);
    EXPECT_EQ(scroll.pageStep(), 2);
    EXPECT_EQ(scroll.value(), 3);
    EXPECT_EQ(scroll.orientation(), Qt::Horizontal);
    EXPECT_EQ(scroll.geometry(), QRect(8, 40, 273, 17));
    EXPECT_EQ(dialog.size(), QSize(289, 109));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Difficulty"));
    EXPECT_EQ(dialog.okButton().geometry(), QRect(64, 72, 73, 25));
    EXPECT_EQ(dialog.cancelButton().geometry(), QRect(152, 72, 73, 25));
    // Checks that neither button is a default button, the one Qt presses on Enter.
    EXPECT_FALSE(dialog.okButton().isDefault() || dialog.okButton().autoDefault());
    EXPECT_FALSE(dialog.cancelButton().isDefault() || dialog.cancelButton().autoDefault());
    // Tab order runs scroll bar, then OK, then Cancel.
    EXPECT_EQ(scroll.nextInFocusChain(), &dialog.okButton());
    EXPECT_EQ(dialog.okButton().nextInFocusChain(), &dialog.cancelButton());

    QStringList captions;
    // Each label must be wide enough for its text and lie inside the 289-pixel-wide dialog, whose
    // last column is 288 because QRect's right() is x + width - 1.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        captions << label->text();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString() << " is cut off";
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->geometry().right(), 288);
    }
    EXPECT_EQ(captions, QStringList({"Simple", "Novice", "Intermediate", "Expert", "Mad"}));
}

// The scroll bar has the keyboard when the dialog opens, and the arrow keys
// choose the difficulty one step at a time.
TEST_F(DialogsTest, DifficultyArrowKeysMoveTheScrollBar) {
    dialogs.showDifficulty(3, [](int) {});
    DifficultyDialog& dialog = *dialogs.difficultyDialog();
    QScrollBar& scroll = dialog.scrollBar();
    EXPECT_EQ(dialog.focusWidget(), &scroll);
    struct Step {
        Qt::Key key;
        int value;
    };
    // From 3, Right gives 4 and then 5, a third Right stays at the maximum 5, Left gives 4, and on
    // this horizontal bar Down lowers to 3 and Up raises to 4.
    for (const Step step : {Step{Qt::Key_Right, 4}, Step{Qt::Key_Right, 5}, Step{Qt::Key_Right, 5},
                            Step{Qt::Key_Left, 4}, Step{Qt::Key_Down, 3}, Step{Qt::Key_Up, 4}}) {
        QKeyEvent press(QEvent::KeyPress, step.key, Qt::NoModifier);
        QCoreApplication::sendEvent(&scroll, &press);
        EXPECT_EQ(scroll.value(), step.value) << step.key;
    }
}

TEST_F(DialogsTest, DifficultyOkHandsOverTheValueAndDiscardsTheDialog) {
    // An optional tells "never called" apart from a call with any value.
    std::optional<int> chosen;
    dialogs.showDifficulty(1, [&](int value) { chosen = value; });
    // A second show while the dialog is open keeps the first callback: this one fails the test if
    // it is ever called, and the value reaches the first.
    dialogs.showDifficulty(1, [&](int) { FAIL() << "a second dialog opened"; });
    // A QPointer turns null when its object is destroyed, so the test can see the deletion without
    // a dangling pointer.
    QPointer<DifficultyDialog> dialog = dialogs.difficultyDialog();
    dialog->scrollBar().setValue(4);
    dialog->okButton().click();

    EXPECT_EQ(chosen, 4);
    EXPECT_FALSE(dialogs.difficultyOpen());
    pump.yield();
    // The dialog is gone only after events have run, so its deletion is deferred past the click.
    EXPECT_TRUE(dialog.isNull());
}

// Both Cancel and the close box leave the callback uncalled, and reopening with 2 shows 2 rather
// than the 5 set before cancelling.
TEST_F(DialogsTest, DifficultyCancelAndCloseBoxChangeNothing) {
    bool called = false;
    dialogs.showDifficulty(2, [&](int) { called = true; });
    dialogs.difficultyDialog()->scrollBar().setValue(5);
    dialogs.difficultyDialog()->cancelButton().click();
    EXPECT_FALSE(dialogs.difficultyOpen());

    dialogs.showDifficulty(2, [&](int) { called = true; });
    EXPECT_EQ(dialogs.difficultyDialog()->scrollBar().value(), 2);
    dialogs.difficultyDialog()->close();
    EXPECT_FALSE(dialogs.difficultyOpen());
    // Lets any queued handler run before checking that nothing was called.
    pump.yield();
    EXPECT_FALSE(called);
}

TEST_F(DialogsTest, HighScoreBoxKeepsItsTextWhileOpenAndStartsEmptyWhenReopened) {
    std::vector<std::string> names;
    dialogs.showHighScore([&](const std::string& name) {
        names.push_back("first:" + name);
        return true;
    });
    HighScoreDialog* dialog = dialogs.highScoreDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Highscore!"));
    EXPECT_EQ(dialog->size(), QSize(167, 84 + HighScoreDialog::kPickerHeight));
    EXPECT_EQ(dialog->nameBox().geometry(), QRect(16, 16, 137, 19));
    EXPECT_EQ(dialog->okButton().geometry(), QRect(48, 48, 81, 25));
    EXPECT_EQ(dialog->nameBox().maxLength(), 10);

    dialog->nameBox().setText(QStringLiteral("Ann"));
    // Unlike the difficulty dialog, a second show while open keeps the same box and its text but
    // replaces the callback, so only "latest:Ann" is recorded.
    dialogs.showHighScore([&](const std::string& name) {
        names.push_back("latest:" + name);
        return true;
    });
    ASSERT_EQ(dialogs.highScoreDialog(), dialog);
    EXPECT_EQ(dialog->nameBox().text(), QStringLiteral("Ann"));
    dialog->okButton().click();
    EXPECT_EQ(names, std::vector<std::string>{"latest:Ann"});
    EXPECT_FALSE(dialogs.highScoreOpen());

    // Once events have run, a fresh show starts with an empty name box.
    pump.yield();
    dialogs.showHighScore([&](const std::string& name) {
        names.push_back("again:" + name);
        return true;
    });
    EXPECT_TRUE(dialogs.highScoreDialog()->nameBox().text().isEmpty());
}

TEST_F(DialogsTest, HighScoreEnterPressesOkAndTheCloseBoxWritesNothing) {
    std::vector<std::string> names;
    dialogs.showHighScore([&](const std::string& name) {
        names.push_back(name);
        return true;
    });
    dialogs.highScoreDialog()->nameBox().setText(QStringLiteral("Bo"));
    // Emitting returnPressed stands in for Enter in the line edit.
    emit dialogs.highScoreDialog()->nameBox().returnPressed();
    EXPECT_EQ(names, std::vector<std::string>{"Bo"});

    dialogs.showHighScore([&](const std::string& name) {
        names.push_back(name);
        return true;
    });
    dialogs.highScoreDialog()->nameBox().setText(QStringLiteral("Cy"));
    // Closing through the close box calls nothing, so names keeps its single entry.
    dialogs.highScoreDialog()->close();
    EXPECT_FALSE(dialogs.highScoreOpen());
    EXPECT_EQ(names.size(), 1u);
}

// Escape belongs to the game behind the box, never closes it; the box opens
// over the middle of the game's window, wherever that stands.
TEST_F(DialogsTest, HighScoreBoxIgnoresEscapeAndOpensOverTheGame) {
    // The window is placed away from the origin so that centring is checked relative to it.
    mainWindow.setGeometry(40, 60, 500, 400);
    mainWindow.show();
    dialogs.showHighScore([](const std::string&) { return true; });
    HighScoreDialog& dialog = *dialogs.highScoreDialog();
    // QRect's centre rounds towards the top left: a pixel either way is the middle.
    EXPECT_LE((dialog.frameGeometry().center() - mainWindow.frameGeometry().center()).manhattanLength(), 4);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog.nameBox(), &escape);
    // Gives any close that Escape might queue the chance to run before the checks.
    pump.yield();
    EXPECT_TRUE(dialogs.highScoreOpen());
    EXPECT_TRUE(dialog.isVisible());
}

// Ten characters are ten characters, each one hiscore.dat can hold: an emoji
// or a letter beyond Latin-1 is not taken, so none is cut in half or stored as "?".
TEST_F(DialogsTest, HighScoreBoxTakesOnlyCharactersTheFileCanHold) {
    dialogs.showHighScore([](const std::string&) { return true; });
    QLineEdit& box = dialogs.highScoreDialog()->nameBox();
    // Each pair is the input and what the box must show; the eleven characters of the first are
    // cut to ten by maxLength, and the tab is refused.
    const std::pair<QString, QString> typed[] = {
        {QStringLiteral("Zoë Ødegård"), QStringLiteral("Zoë Ødegår")},
        {QString::fromUtf8("Ann\xF0\x9F\x99\x82"), QStringLiteral("Ann")},
        {QString::fromUtf8("\xC5\x81ukasz"), QStringLiteral("ukasz")},
        {QStringLiteral("Tab\tbed"), QStringLiteral("Tabbed")},
    };
    for (const auto& [input, shown] : typed) {
        SCOPED_TRACE(input.toStdString());
        box.clear();
        // Inserting one QChar at a time imitates typing, so each unit is judged on its own.
        for (const QChar c : input) box.insert(QString(c));
        EXPECT_EQ(box.text(), shown);
    }
    // A paste is taken whole or not at all.
    box.clear();
    box.insert(QString::fromUtf8("Kim\xF0\x9F\x99\x82"));
    // The whole paste is refused, leaving the box empty.
    EXPECT_EQ(box.text(), QString());
}

// A name the game could not store: the box stays open with it, and OK tries again.
TEST_F(DialogsTest, HighScoreNameNotTakenKeepsTheBoxOpenWithTheName) {
    int tries = 0;
    // The callback refuses on its first call and accepts on its second, since ++tries equals 2
    // only then.
    dialogs.showHighScore([&](const std::string&) { return ++tries == 2; });
    dialogs.highScoreDialog()->nameBox().setText(QStringLiteral("Di"));
    dialogs.highScoreDialog()->okButton().click();
    ASSERT_TRUE(dialogs.highScoreOpen());
    EXPECT_EQ(dialogs.highScoreDialog()->nameBox().text(), QStringLiteral("Di"));
    dialogs.highScoreDialog()->okButton().click();
    EXPECT_FALSE(dialogs.highScoreOpen());
    EXPECT_EQ(tries, 2);
}

TEST(NameFilters, GameFilterTextBecomesQtFilters) {
    const std::pair<std::string, QStringList> cases[] = {
        {"Skyplungers Saved Games (*.spg) |*.spg", {"Skyplungers Saved Games (*.spg)"}},
        {"Saved games|*.spg", {"Saved games (*.spg)"}},
        {"Pictures|*.bmp;*.png|All files|*.*", {"Pictures (*.bmp *.png)", "All files (*.*)"}},
        {"", {}},
    };
    // A label gets " (patterns)" with ";" turned into spaces; a label already ending in its
    // patterns keeps only its trimmed text; and an empty string gives no filters.
    for (const auto& [filter, expected] : cases) EXPECT_EQ(qtNameFilters(filter), expected) << filter;
}

// Drives the next modal dialog from inside its own event loop.
void whenModalOpens(std::function<void(QWidget&)> act) {
    // The opening call blocks until its modal closes, so a zero-delay timer queued beforehand
    // fires inside the modal's own event loop; a failed ASSERT there returns only from the lambda.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

class FileDialogsTest : public ::testing::Test {
protected:
    FileDialogSetup setup() const { return {folder.path().toStdString(), "Skyplungers Saved Games (*.spg) |*.spg", 1}; }

    QTemporaryDir folder;
    QWidget mainWindow;
    QtKeyboard keyboard;
    // keyboard and mainWindow are declared first because fileDialogs holds references to both.
    QtFileDialogs fileDialogs{keyboard, mainWindow};
};

TEST_F(FileDialogsTest, SaveReturnsTheNameAsTypedInTheInitialFolder) {
    QStringList filters;
    whenModalOpens([&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        filters = dialog.nameFilters();
        EXPECT_EQ(dialog.directory().absolutePath(), folder.path());
        dialog.selectFile(QStringLiteral("jump1"));
        static_cast<QDialog&>(dialog).accept();  // public in QDialog
    });
    // The path comes back as typed inside the initial folder, with no extension added.
    EXPECT_EQ(fileDialogs.showSave(setup()), folder.filePath(QStringLiteral("jump1")).toStdString());
    EXPECT_EQ(filters, QStringList{"Skyplungers Saved Games (*.spg)"});
}

TEST_F(FileDialogsTest, CancelReturnsNothing) {
    whenModalOpens([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    EXPECT_EQ(fileDialogs.showOpen(setup()), "");
}

// Writing records over a file the player picked by mistake would destroy it.
TEST_F(FileDialogsTest, SaveAsksBeforeReplacingAFile) {
    // An empty file under the chosen name, so that saving collides with it.
    QFile existing(folder.filePath(QStringLiteral("old.spg")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    bool asked = false;
    whenModalOpens([&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        dialog.selectFile(QStringLiteral("old.spg"));
        // Queued before accept, this fires in the confirmation box's loop; No leaves the file
        // dialog open, and the queued reject then closes it, so showSave returns an empty string.
        whenModalOpens([&](QWidget& question) {
            auto& box = dynamic_cast<QMessageBox&>(question);
            asked = true;
            box.button(QMessageBox::No)->click();
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        });
        static_cast<QDialog&>(dialog).accept();  // public in QDialog
    });
    EXPECT_EQ(fileDialogs.showSave(setup()), "");
    EXPECT_TRUE(asked);
}

}  // namespace
