/*
 * Joins a formatting toolbar to a rich text box and moves descriptions between the box's document
 * and their stored form through RichText. The constructor creates the toolbar's actions through
 * addAction under object names, by which action finds them again. A triggered action runs its slot
 * and hands the focus back to the box. The formatting slots read the state at the cursor, change
 * the text and let updateToolbar set the buttons from the box itself; cursor and format changes in
 * the box lead there too.
 */
#include "editing/ui/DescriptionEditor.h"

#include "catalog/RichText.h"
#include "editing/ui/DescriptionIcons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

// Swallows Ctrl+Tab, Ctrl+Return and Ctrl+Enter: accepting the event without passing it on keeps
// them from changing the text and from reaching the parent widgets.
void DescriptionTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const int key = event->key();
    if (control && (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

DescriptionEditor::DescriptionEditor(QWidget *parent)
    : QWidget(parent), m_chooseColor([this](const QColor &current) { return QColorDialog::getColor(current, this); })
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar_Description"));
    // Icons only, the captions as tool tips: the whole toolbar fits the editor's width.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
    m_edit = new DescriptionTextEdit(this);
    m_edit->setObjectName(QStringLiteral("Field_Description"));
    m_edit->setAcceptRichText(true);
    m_edit->document()->setIndentWidth(kListIndent);

    using Glyph = DescriptionGlyph;
    addAction(QStringLiteral("Button_PasteFormatted"), tr("Paste Formatted"), Glyph::PasteFormatted,
              &DescriptionEditor::pasteFormatted);
    addAction(QStringLiteral("Button_PasteSpecial"), tr("Paste Special"), Glyph::PastePlain,
              &DescriptionEditor::pastePlain);
    m_toolbar->addSeparator();
    addAction(QStringLiteral("Button_Bold"), tr("Bold"), Glyph::Bold, &DescriptionEditor::toggleBold, true,
              QKeySequence::Bold);
    addAction(QStringLiteral("Button_Italics"), tr("Italics"), Glyph::Italic, &DescriptionEditor::toggleItalic, true,
              QKeySequence::Italic);
    addAction(QStringLiteral("Button_Underline"), tr("Underline"), Glyph::Underline,
              &DescriptionEditor::toggleUnderline, true, QKeySequence::Underline);
    addAction(QStringLiteral("Button_Strikethrough"), tr("Strikethrough"), Glyph::Strikethrough,
              &DescriptionEditor::toggleStrikethrough, true);
    m_toolbar->addSeparator();
    addAction(QStringLiteral("Button_IncreaseFontSize"), tr("Increase Font Size"), Glyph::FontBigger,
              &DescriptionEditor::increaseFontSize);
    addAction(QStringLiteral("Button_DecreaseFontSize"), tr("Decrease Font Size"), Glyph::FontSmaller,
              &DescriptionEditor::decreaseFontSize);
    m_toolbar->addSeparator();
    addAction(QStringLiteral("Button_BulletList"), tr("Bullet List"), Glyph::BulletList,
              &DescriptionEditor::toggleBullets, true);
    addAction(QStringLiteral("Button_NumberedList"), tr("Numbered List"), Glyph::NumberedList,
              &DescriptionEditor::toggleNumbering, true);
    m_toolbar->addSeparator();
    addAction(QStringLiteral("Button_LeftAlign"), tr("Left Align"), Glyph::AlignLeft, &DescriptionEditor::alignLeft,
              true);
    addAction(QStringLiteral("Button_CenterAlign"), tr("Center Align"), Glyph::AlignCenter,
              &DescriptionEditor::alignCenter, true);
    addAction(QStringLiteral("Button_RightAlign"), tr("Right Align"), Glyph::AlignRight, &DescriptionEditor::alignRight,
              true);
    m_toolbar->addSeparator();
    addAction(QStringLiteral("Button_FontColor"), tr("Font Color"), Glyph::FontColor,
              &DescriptionEditor::chooseFontColor);

    layout->addWidget(m_toolbar);
    layout->addWidget(m_edit, 1);

    // Both signals are needed: moving between paragraphs of equal character format can still
    // change the list or the alignment. They are connected after the actions exist, because
    // updateToolbar looks those up.
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &DescriptionEditor::updateToolbar);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &DescriptionEditor::updateToolbar);
    updateToolbar();
}

QAction *DescriptionEditor::addAction(const QString &objectName, const QString &text, DescriptionGlyph glyph,
                                      void (DescriptionEditor::*slot)(), bool checkable, const QKeySequence &shortcut)
{
    QAction *action = m_toolbar->addAction(DescriptionIcon(glyph), text);
    action->setObjectName(objectName);
    action->setCheckable(checkable);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut works wherever the focus is inside this page, the text box above
        // all; on the toolbar alone it would never reach the text box, which is no child
        // of the toolbar.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Qualified because this class's own addAction hides the one of QWidget. The action must
        // belong to this widget for the shortcut context set above to cover the text box.
        QWidget::addAction(action);
        action->setToolTip(tr("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
    }
    // triggered, unlike toggled, is not sent by setChecked, so updateToolbar can set the check
    // marks without running the slots. The focus returns to the box so that typing goes on after a
    // click.
    connect(action, &QAction::triggered, this, [this, slot] {
        (this->*slot)();
        m_edit->setFocus();
    });
    return action;
}

// Gives null for an unknown name, and updateToolbar uses the result unchecked, so a name changed
// in the constructor must change there as well.
QAction *DescriptionEditor::action(const QString &objectName) const
{
    return m_toolbar->findChild<QAction *>(objectName);
}

void DescriptionEditor::setStoredText(const QString &stored)
{
    QTextDocument *document = m_edit->document();
    RichText::read(stored, *document);
    document->setIndentWidth(kListIndent);
    // Loading is no edit. The flag is cleared after the new text is in, so isModified reports what
    // the user does from here on.
    document->setModified(false);
    m_edit->moveCursor(QTextCursor::Start);
    // Called directly, because a cursor that already stands at the start may send no signal.
    updateToolbar();
}

QString DescriptionEditor::storedText() const
{
    return RichText::write(*m_edit->document());
}

bool DescriptionEditor::isModified() const
{
    return m_edit->document()->isModified();
}

void DescriptionEditor::pasteFormatted()
{
    m_edit->paste();
}

// Inserts the clipboard's bare text in the format at the cursor, replacing a selection; a
// clipboard without text changes nothing.
void DescriptionEditor::pastePlain()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        m_edit->textCursor().insertText(data->text());
}

// Merging touches just the properties set in format, so making text bold keeps its colour and
// size. With a selection the selected text changes; without one the format applies to what is
// typed next.
void DescriptionEditor::mergeFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.mergeCharFormat(format);
    m_edit->mergeCurrentCharFormat(format);
    updateToolbar();
}

void DescriptionEditor::toggleBold()
{
    QTextCharFormat format;
    // A weight above Normal counts as bold, so demi-bold text turns normal at the first click. A
    // mixed selection follows the format at the cursor and becomes uniform.
    format.setFontWeight(m_edit->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    mergeFormat(format);
}

void DescriptionEditor::toggleItalic()
{
    QTextCharFormat format;
    format.setFontItalic(!m_edit->currentCharFormat().fontItalic());
    mergeFormat(format);
}

void DescriptionEditor::toggleUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(!m_edit->currentCharFormat().fontUnderline());
    mergeFormat(format);
}

void DescriptionEditor::toggleStrikethrough()
{
    QTextCharFormat format;
    format.setFontStrikeOut(!m_edit->currentCharFormat().fontStrikeOut());
    mergeFormat(format);
}

// The character format reports 0 when the text sets no size of its own. The document's default
// font is asked next, and the widget's font last, since a font sized in pixels reports a point
// size of -1.
qreal DescriptionEditor::currentFontSize() const
{
    const qreal size = m_edit->currentCharFormat().fontPointSize();
    if (size > 0)
        return size;
    const qreal documentSize = m_edit->document()->defaultFont().pointSizeF();
    return documentSize > 0 ? documentSize : m_edit->font().pointSizeF();
}

void DescriptionEditor::increaseFontSize()
{
    const qreal size = currentFontSize();
    if (size >= kMaxFontSize)
        return;
    QTextCharFormat format;
    // The cap lets a size half a point below kMaxFontSize land on the limit, not beyond it. A
    // selection of mixed sizes ends up in one size, the one at the cursor plus 1.
    format.setFontPointSize(qMin<qreal>(size + 1, kMaxFontSize));
    mergeFormat(format);
}

void DescriptionEditor::decreaseFontSize()
{
    const qreal size = currentFontSize();
    if (size <= kMinFontSize)
        return;
    QTextCharFormat format;
    format.setFontPointSize(qMax<qreal>(size - 1, kMinFontSize));
    mergeFormat(format);
}

// style is a QTextListFormat::Style passed as an int. The list at the cursor decides: of the same
// style, the selected paragraphs leave it; of another style, it is restyled; without a list, a new
// one is made. The edit block makes the whole change one undo step.
void DescriptionEditor::toggleList(int style)
{
    QTextCursor cursor = m_edit->textCursor();
    QTextList *list = cursor.currentList();
    cursor.beginEditBlock();
    if (list && list->format().style() == QTextListFormat::Style(style)) {
        // Switching the numbering off: the selected paragraphs leave the list.
        const QTextBlock first = m_edit->document()->findBlock(cursor.selectionStart());
        const QTextBlock last = m_edit->document()->findBlock(cursor.selectionEnd());
        // Ends after the block that holds the selection's end. Without a selection, first and last
        // are the same block, so one paragraph leaves the list.
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            // Asked per block, since a selection may span several lists or paragraphs outside
            // them.
            if (QTextList *blockList = block.textList())
                blockList->remove(block);
            QTextCursor blockCursor(block);
            // Read after the removal: the earlier format still names the list and would put the
            // paragraph back into it. QTextList::remove adds the list's indent to the paragraph,
            // hence the reset to 0.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            blockCursor.setBlockFormat(format);
            if (block == last)
                break;
        }
    } else if (list) {
        // The style belongs to the list, so its paragraphs outside the selection change too.
        // Starting from the existing format keeps its indent.
        QTextListFormat format = list->format();
        format.setStyle(QTextListFormat::Style(style));
        list->setFormat(format);
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::Style(style));
        format.setIndent(1);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    updateToolbar();
}

void DescriptionEditor::toggleBullets()
{
    toggleList(QTextListFormat::ListDisc);
}

void DescriptionEditor::toggleNumbering()
{
    toggleList(QTextListFormat::ListDecimal);
}

void DescriptionEditor::setAlignment(Qt::Alignment alignment)
{
    m_edit->setAlignment(alignment);
    updateToolbar();
}

void DescriptionEditor::chooseFontColor()
{
    if (!m_chooseColor)
        return;
    const QColor color = m_chooseColor(m_edit->textColor());
    // The colour dialog returns an invalid colour when cancelled; the text then keeps its own.
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
}

// Must just read from the text box: changing a format here would send the signals that call this
// method again.
void DescriptionEditor::updateToolbar()
{
    const QTextCharFormat format = m_edit->currentCharFormat();
    action(QStringLiteral("Button_Bold"))->setChecked(format.fontWeight() > QFont::Normal);
    action(QStringLiteral("Button_Italics"))->setChecked(format.fontItalic());
    action(QStringLiteral("Button_Underline"))->setChecked(format.fontUnderline());
    action(QStringLiteral("Button_Strikethrough"))->setChecked(format.fontStrikeOut());

    const qreal size = currentFontSize();
    // The same limits as in increaseFontSize and decreaseFontSize, so a button is disabled exactly
    // where its slot would do nothing.
    action(QStringLiteral("Button_IncreaseFontSize"))->setEnabled(size < kMaxFontSize);
    action(QStringLiteral("Button_DecreaseFontSize"))->setEnabled(size > kMinFontSize);

    const QTextList *list = m_edit->textCursor().currentList();
    // The undefined style matches neither button, so both are unchecked outside a list. A loaded
    // list with letters or Roman numerals leaves them unchecked too.
    const QTextListFormat::Style style = list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    action(QStringLiteral("Button_BulletList"))->setChecked(style == QTextListFormat::ListDisc);
    action(QStringLiteral("Button_NumberedList"))->setChecked(style == QTextListFormat::ListDecimal);

    // The mask drops the vertical flags. One of the three buttons is checked in each case:
    // justified text, which has no button of its own, shows as left aligned.
    const Qt::Alignment alignment = m_edit->alignment() & Qt::AlignHorizontal_Mask;
    const bool center = alignment.testFlag(Qt::AlignHCenter);
    const bool right = !center && alignment.testFlag(Qt::AlignRight);
    action(QStringLiteral("Button_LeftAlign"))->setChecked(!center && !right);
    action(QStringLiteral("Button_CenterAlign"))->setChecked(center);
    action(QStringLiteral("Button_RightAlign"))->setChecked(right);
}
