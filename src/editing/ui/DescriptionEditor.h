#pragma once

#include <QColor>
#include <QTextEdit>
#include <QWidget>

#include <functional>

enum class DescriptionGlyph;
class QAction;
class QTextCharFormat;
class QToolBar;

// The text box of the description: Ctrl+Tab and Ctrl+Enter insert nothing there.
class DescriptionTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The description page of the book editor: a rich-text box ("Field_Description") under a
// formatting toolbar of icon buttons that follow the format at the caret; Ctrl+B, Ctrl+I
// and Ctrl+U work in the text box. The description is read from and written as RTF.
class DescriptionEditor : public QWidget
{
    Q_OBJECT

public:
    // Picks a colour for the selection, starting from the current one; an invalid colour
    // leaves the text as it is.
    using ColorChooser = std::function<QColor(const QColor &current)>;

    static constexpr int kMinFontSize = 5;
    static constexpr int kMaxFontSize = 72;
    static constexpr int kListIndent = 18;
    static constexpr int kToolbarIconSize = 20;

    explicit DescriptionEditor(QWidget *parent = nullptr);

    QTextEdit *textEdit() const { return m_edit; }

    // Shows a stored description (RTF or plain text); the box counts as unchanged.
    void setStoredText(const QString &stored);
    // The description as RTF.
    QString storedText() const;
    // Whether the text was edited since setStoredText.
    bool isModified() const;

    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }

    // Toolbar commands.
    void pasteFormatted();
    void pastePlain();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void toggleStrikethrough();
    void increaseFontSize();
    void decreaseFontSize();
    void toggleBullets();
    void toggleNumbering();
    void alignLeft() { setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); }
    void alignCenter() { setAlignment(Qt::AlignHCenter); }
    void alignRight() { setAlignment(Qt::AlignRight | Qt::AlignAbsolute); }
    void chooseFontColor();

    // The point size at the caret, the document's default when none is set.
    qreal currentFontSize() const;
    // Shows the state of the selection on the toolbar buttons.
    void updateToolbar();

    QAction *action(const QString &objectName) const;

private:
    QAction *addAction(const QString &objectName, const QString &text, DescriptionGlyph glyph,
                       void (DescriptionEditor::*slot)(), bool checkable = false,
                       const QKeySequence &shortcut = QKeySequence());
    void mergeFormat(const QTextCharFormat &format);
    void setAlignment(Qt::Alignment alignment);
    void toggleList(int style);

    QToolBar *m_toolbar = nullptr;
    DescriptionTextEdit *m_edit = nullptr;
    ColorChooser m_chooseColor;
};
