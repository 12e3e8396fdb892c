#include "exchange/ui/WizardPage.h"

#include "core/ui/DialogButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

WizardPage::WizardPage(const QString &objectName, const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setAutoFillBackground(true);
    QPalette bannerPalette = banner->palette();
    bannerPalette.setColor(QPalette::Window, Qt::white);
    bannerPalette.setColor(QPalette::WindowText, Qt::black);
    banner->setPalette(bannerPalette);
    auto *bannerLayout = new QVBoxLayout(banner);
    bannerLayout->setContentsMargins(16, 10, 16, 10);
    bannerLayout->setSpacing(2);
    auto *titleLabel = new QLabel(title, banner);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleLabel->setFont(titleFont);
    bannerLayout->addWidget(titleLabel);
    auto *subtitleLabel = new QLabel(subtitle, banner);
    subtitleLabel->setContentsMargins(12, 0, 0, 0);
    bannerLayout->addWidget(subtitleLabel);
    outer->addWidget(banner);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    auto *content = new QWidget(this);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(16, 12, 16, 8);
    outer->addWidget(content, 1);

    auto *bottomLine = new QFrame(this);
    bottomLine->setFrameShape(QFrame::HLine);
    bottomLine->setFrameShadow(QFrame::Sunken);
    outer->addWidget(bottomLine);
    m_buttons = new QHBoxLayout;
    m_buttons->setContentsMargins(16, 8, 16, 10);
    m_buttons->addStretch(1);
    outer->addLayout(m_buttons);
}

QPushButton *WizardPage::addNavigation(const QString &objectName, const QString &text)
{
    QPushButton *button = makeButton(objectName, text, this);
    button->setMinimumWidth(90);
    m_buttons->addWidget(button);
    return button;
}

void WizardPage::addNavigationButtons(const QString &prefix, bool withPrevious, bool withNext, bool close)
{
    if (withPrevious)
        previous = addNavigation(prefix + QStringLiteral("_Previous"), tr("Previous"));
    if (withNext)
        next = addNavigation(prefix + QStringLiteral("_Next"), tr("Next"));
    cancel = addNavigation(prefix + (close ? QStringLiteral("_Close") : QStringLiteral("_Cancel")),
                           close ? tr("Close") : tr("Cancel"));
}

namespace WizardControls {

QLabel *wrappedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QRadioButton *addChoice(QVBoxLayout *layout, QButtonGroup *group, int id, const QString &objectName,
                        const QString &caption, const QString &description)
{
    QWidget *parent = layout->parentWidget();
    auto *radio = new QRadioButton(caption, parent);
    radio->setObjectName(objectName);
    QFont bold = radio->font();
    bold.setBold(true);
    radio->setFont(bold);
    group->addButton(radio, id);
    layout->addWidget(radio);
    QLabel *text = wrappedText(description, parent);
    text->setContentsMargins(24, 0, 0, 8);
    layout->addWidget(text);
    return radio;
}

QGroupBox *addGroup(QVBoxLayout *layout, const QString &title, int stretch)
{
    auto *group = new QGroupBox(title, layout->parentWidget());
    layout->addWidget(group, stretch);
    return group;
}

QLineEdit *addFileField(QVBoxLayout *layout, const QString &objectName, const QString &buttonName, QPushButton **button)
{
    auto *row = new QHBoxLayout;
    auto *field = new QLineEdit(layout->parentWidget());
    field->setObjectName(objectName);
    field->setReadOnly(true);
    row->addWidget(field, 1);
    *button = makeButton(buttonName, QObject::tr("Browse..."), layout->parentWidget());
    row->addWidget(*button);
    layout->addLayout(row);
    return field;
}

QProgressBar *makeProgress(const QString &objectName, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(14);
    QSizePolicy policy = bar->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(policy);
    bar->hide();
    return bar;
}

QCheckBox *addCheck(QLayout *layout, const QString &objectName, const QString &text)
{
    auto *box = new QCheckBox(text, layout->parentWidget());
    box->setObjectName(objectName);
    layout->addWidget(box);
    return box;
}

QLineEdit *addNameField(QGridLayout *grid, int row, const QString &objectName, const QString &caption)
{
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 0);
    auto *field = new QLineEdit(grid->parentWidget());
    field->setObjectName(objectName);
    grid->addWidget(field, row, 1);
    return field;
}

QRadioButton *addRadio(QLayout *layout, QButtonGroup *group, int id, const QString &objectName, const QString &text)
{
    auto *radio = new QRadioButton(text, layout->parentWidget());
    radio->setObjectName(objectName);
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

QTableView *makeTable(const QString &objectName, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setWordWrap(false);
    // Rows of one height, so that a view of many rows measures none of them.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setDefaultSectionSize(110);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

void showValid(QLabel *label, bool valid)
{
    label->setProperty("valid", valid);
    label->setStyleSheet(valid ? QStringLiteral("QLabel { color: #008000; font-weight: bold; }")
                               : QStringLiteral("QLabel { color: #d00000; font-weight: bold; }"));
}

} // namespace WizardControls
