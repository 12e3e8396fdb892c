/*
 * Stacks titled sections from the top of a panel, with a closing stretch that takes the spare
 * height. Sections go in before that stretch, and their headers are remembered so that a colour
 * scheme can restyle them.
 */
#include "app/ui/ModulePanel.h"

#include "core/ui/ModuleButton.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ModulePanel::ModulePanel(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

QVBoxLayout *ModulePanel::addSection(const QString &title, bool filling)
{
    auto *header = new QLabel(title, this);
    header->setObjectName(QStringLiteral("SectionHeader"));
    header->setContentsMargins(6, 3, 6, 3);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    m_headers.append(header);

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->setSpacing(2);

    // An empty panel holds only the stretch, so the first header goes to 0 and its body to 1; the
    // next section then starts at 2.
    const int at = m_layout->count() - 1; // before the closing stretch
    m_layout->insertWidget(at, header);
    m_layout->insertWidget(at + 1, body, filling ? 1 : 0);
    // The closing stretch gives up its share; otherwise it would split the spare height with the
    // filling body.
    if (filling)
        m_layout->setStretch(m_layout->count() - 1, 0);
    return layout;
}

QPushButton *ModulePanel::addButton(QVBoxLayout *section, const QString &objectName, const QString &caption)
{
    QPushButton *button = makeModuleButton(this, objectName, caption);
    section->addWidget(button);
    return button;
}

// Styles only the headers that exist now, so sections added later need another call.
void ModulePanel::setScheme(const ColorScheme &scheme)
{
    const QString style = QStringLiteral("QLabel#SectionHeader { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 %1, stop:1 %2); color: black; }")
                              .arg(scheme.sectionFrom.name(), scheme.sectionTo.name());
    for (QLabel *header : m_headers)
        header->setStyleSheet(style);
}
