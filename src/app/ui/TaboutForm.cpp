/*
 * Builds the whole about dialog in its constructor: the heading and version, a description, a grid
 * of links and the close button. Nothing changes afterwards.
 */
#include "app/ui/TaboutForm.h"

#include "core/ShelvanaVersion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The address is both the target and the visible text, as arg() replaces every %1.
QLabel *link(const QString &url, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(url), parent);
    // Hands a clicked link to the desktop; without it the label would only emit a signal.
    label->setOpenExternalLinks(true);
    return label;
}

} // namespace

TaboutForm::TaboutForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(tr("About Shelvana"));
    // The size cannot change, so added or longer text has to fit into it.
    setFixedSize(555, 387);
    auto *layout = new QVBoxLayout(this);

    auto *name = new QLabel(QStringLiteral("Shelvana"), this);
    QFont big = name->font();
    // Scaled from the label's own font, so the heading follows the user's font size: 10 points
    // become 22.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    layout->addWidget(new QLabel(tr("The Book Organiser"), this));
    // Both macros must be string literals, since QStringLiteral takes nothing else.
    layout->addWidget(new QLabel(
        tr("Version %1, released %2").arg(QStringLiteral(SHELVANA_VERSION), QStringLiteral(SHELVANA_RELEASE_DATE)),
        this));
    layout->addWidget(new QLabel(tr("Developed by Orvelcraft. Runs on Linux desktops with Qt 6."), this));
    auto *description =
        new QLabel(tr("Shelvana is a book management system that allows you to catalog a book collection, "
                      "including entering the books, viewing and organising the books in a variety of "
                      "different ways and searching and locating particular books."),
                   this);
    // Unwrapped, this long text would ask for far more width than the dialog has.
    description->setWordWrap(true);
    layout->addWidget(description);

    auto *info = new QGroupBox(tr("Program Information"), this);
    auto *grid = new QGridLayout(info);
    const QString site = QStringLiteral("https://www.orvelcraft.example");
    grid->addWidget(new QLabel(tr("Homepage:"), info), 0, 0);
    grid->addWidget(link(site, info), 0, 1);
    grid->addWidget(new QLabel(tr("Email:"), info), 1, 0);
    grid->addWidget(link(QStringLiteral("mailto:shelvana@orvelcraft.example"), info), 1, 1);
    grid->addWidget(new QLabel(tr("Bug Reports:"), info), 2, 0);
    grid->addWidget(link(site + QStringLiteral("/help/bugs.html"), info), 2, 1);
    grid->addWidget(new QLabel(tr("Suggestions:"), info), 3, 0);
    grid->addWidget(link(site + QStringLiteral("/help/feedback.html"), info), 3, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(info);
    // Keeps the close button at the bottom edge.
    layout->addStretch(1);

    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("Button_Close"));
    // Makes Enter close the dialog too.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}
