// Every question the program puts to the user goes through dialogs(): message boxes,
// confirmations, input boxes, file, colour and font dialogs, and modal shows of its own windows.
// The desktop implementation uses Qt's standard dialogs; tests install a scripted one that
// records every prompt and answers from a queue.
#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace platform {

enum class DialogAnswer { Ok, Yes, No, Cancel };

struct OpenFileRequest {
    QString title;
    QStringList nameFilters;  // "Wave Files (*.wav *.WAV)"
    QString defaultSuffix;
    QString initialDirectory;
    // False for a file to be written (an export, a PDF): the dialog then offers "Save"; the
    // caller asks before an existing file is replaced.
    bool mustExist = true;
};

// A font with its colour, as the font dialog with effects hands it back.
struct FontChoice {
    QFont font;
    QColor color;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A plain message box with an OK button, titled with the application title.
    virtual void Message(const QString& text) = 0;
    // An error box: error icon, one OK button.
    virtual void Error(const QString& title, const QString& text) = 0;
    // Yes, No and Cancel; closing the box counts as Cancel. Return gives defaultAnswer: a
    // question whose Yes destroys something passes No, so that Return keeps it.
    virtual DialogAnswer Confirm(const QString& text, DialogAnswer defaultAnswer) = 0;
    DialogAnswer Confirm(const QString& text) { return Confirm(text, DialogAnswer::Yes); }
    virtual std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                            const QString& initial) = 0;
    virtual std::optional<QString> OpenFile(const OpenFileRequest& request) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor& initial) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
    // The font dialog that also offers the font's colour. Without a dialog of its own an
    // implementation asks ChooseFont and keeps the colour.
    virtual std::optional<FontChoice> ChooseFontWithColor(const QFont& initial,
                                                          const QColor& color) {
        std::optional<QFont> font = ChooseFont(initial);
        if (!font) return std::nullopt;
        return FontChoice{*font, color};
    }
    // Shows one of the program's windows modally and returns its result code.
    virtual int ExecModal(QDialog& dialog) = 0;
};

// The Qt standard dialogs.
class QtDialogs final : public Dialogs {
  public:
    void Message(const QString& text) override;
    void Error(const QString& title, const QString& text) override;
    using Dialogs::Confirm;
    DialogAnswer Confirm(const QString& text, DialogAnswer defaultAnswer) override;
    std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                    const QString& initial) override;
    std::optional<QString> OpenFile(const OpenFileRequest& request) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    std::optional<FontChoice> ChooseFontWithColor(const QFont& initial,
                                                  const QColor& color) override;
    int ExecModal(QDialog& dialog) override;
};

// The desktop's message box: the bell as its icon, wide enough for its title, Escape giving the
// escape button's answer. Returns the button pressed.
QMessageBox::StandardButton RunMessageBox(QMessageBox::Icon icon, const QString& caption,
                                          const QString& text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton);

Dialogs& dialogs();
// Installs an implementation (nullptr goes back to the Qt dialogs). The caller keeps ownership.
void setDialogs(Dialogs* dialogs);

// Whether a file may be written at path picked in a Save dialog: nothing stands there, or the
// user answers Yes to "PATH exists already. Replace it?".
bool MayReplace(const QString& path);

}  // namespace platform
