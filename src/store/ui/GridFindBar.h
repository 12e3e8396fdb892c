#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;

// The find bar under a grid: a text field, "Find Next", "Find Previous", a
// "Highlight" toggle, "Match Case" and a close button. It only asks; the grid's
// owner searches and highlights.
class GridFindBar : public QWidget
{
    Q_OBJECT

public:
    explicit GridFindBar(QWidget *parent = nullptr);

    QString text() const;
    bool matchCase() const;
    // Whether "Highlight" is down and there is a text to highlight.
    bool isHighlighting() const;

    // Shows the bar and puts the typing focus into its text field.
    void open();
    // Hides the bar and turns highlighting off.
    void closeBar();

    QLineEdit *Field_Find;
    QToolButton *Button_FindNext;
    QToolButton *Button_FindPrevious;
    QToolButton *Button_Highlight;
    QCheckBox *Check_MatchCase;
    QToolButton *Button_Close;

signals:
    // Find Next (forward) or Find Previous.
    void findRequested(bool forward);
    // Highlighting was turned on or off, or its text or case rule changed while on.
    void highlightChanged();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
