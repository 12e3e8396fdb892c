/*
 * Builds a three-tab options form and passes values between its controls and a
 * MainWindowOptionsModel. User edits reach commit(), which collects the form and hands it to the
 * model if anything differs; a change made in the model comes back through showOptions(), which
 * fills the controls with their signals blocked. Separately, rule handlers ask OptionsRules which
 * dependent controls to enable, show or refill, reading the controls afresh through switches().
 * The constructor relies on order: the rules are connected before commit(), so a rule has adjusted
 * the form before it is collected.
 */
#include "settings/ui/OptionsPage.h"

#include "core/ui/SchemeGroupStyle.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using O = MainWindowOptions;

// A child widget of parent, named for findChild.
template <typename T, typename... Args> T *make(QWidget *parent, const char *name, Args &&...args)
{
    // The parent goes last, after the caption or other arguments, as the Qt widget constructors
    // expect it; it also makes the parent own the widget.
    auto *widget = new T(std::forward<Args>(args)..., parent);
    // The name matters beyond lookups: showOptions() picks the controls to silence by the prefixes
    // Option_ and Field_, so a new input control needs one of them.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The captions of the report columns the user can show or hide, in column order (shown translated
// as the book list's column headers are).
const char *const kReportColumnCaptions[] = {
    "Book Name", "Author Name", "Series", "Book #", "Category",       "Location",   "Publisher", "Pages", "Year",
    "Binding",   "ISBN",        "Store",  "Date",   "Purchase Price", "List Price", "Read",      "Rating"};

// The position in this list is the value of countrySite, so France is 3; reordering the entries
// would make existing values select another country. The macro only marks the text, and
// buildAmazonTab() translates it.
const char *const kCountries[] = {
    QT_TRANSLATE_NOOP("OptionsPage", "United States"), QT_TRANSLATE_NOOP("OptionsPage", "United Kingdom"),
    QT_TRANSLATE_NOOP("OptionsPage", "Canada"),        QT_TRANSLATE_NOOP("OptionsPage", "France"),
    QT_TRANSLATE_NOOP("OptionsPage", "Germany"),       QT_TRANSLATE_NOOP("OptionsPage", "Japan")};

// The gradient end colour of the "Blue" scheme, the one chosen by default.
const QColor kDefaultSchemeColor(0x7D, 0xA5, 0xE0);

// Gives the spin field the range and increment of its option's key.
QSpinBox *withRangeOf(QSpinBox *spin, int O::*field)
{
    // Looks the option up by its member pointer, not by name. For a setting whose field has
    // another type get_if gives null, and an option without a match or range leaves the spin field
    // at Qt's default of 0 to 99.
    for (const MainWindowSetting &setting : mainWindowSettings()) {
        const auto *member = std::get_if<int O::*>(&setting.field);
        if (member != nullptr && *member == field && setting.hasRange()) {
            spin->setRange(setting.minimum, setting.maximum);
            spin->setSingleStep(setting.step);
            break;
        }
    }
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

// Each entry keeps its caption, which names it in the settings, as its data and shows it in
// the user's language (the translations of context).
void fillCheckList(QListWidget *list, const QStringList &captions, const char *context)
{
    for (const QString &caption : captions) {
        auto *item = new QListWidgetItem(QCoreApplication::translate(context, caption.toUtf8().constData()), list);
        item->setData(Qt::UserRole, caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Without a check state an entry shows no check box at all, so one must be set even though
        // showOptions() sets the real one later.
        item->setCheckState(Qt::Checked);
    }
}

// Makes a short check list just tall enough for its entries.
void fitToEntries(QListWidget *list)
{
    // Call this after the list is filled: the height comes from the first row. Two rows of 18
    // pixels with a frame 1 pixel wide give 36 + 2 + 6 = 44 pixels.
    const int rows = std::max(list->count(), 1);
    list->setFixedHeight(list->sizeHintForRow(0) * rows + 2 * list->frameWidth() + 6);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Searches the untranslated caption kept in the item data, so the result does not depend on the
// user's language. The first match in list order wins, and null means that the list has no such
// entry.
QListWidgetItem *itemWithText(const QListWidget *list, const QString &caption)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == caption)
            return list->item(row);
    }
    return nullptr;
}

// Puts a column of groups into a vertical layout, with the spare room below them.
QVBoxLayout *column(std::initializer_list<QGroupBox *> groups)
{
    auto *layout = new QVBoxLayout;
    for (QGroupBox *group : groups)
        layout->addWidget(group);
    layout->addStretch(1);
    return layout;
}

// Lays out a tab's content in two columns of equal width, scrollable when the
// window is too small for it.
QWidget *twoColumnTab(QWidget *content, QLayout *left, QLayout *right)
{
    auto *layout = new QHBoxLayout(content);
    layout->setSpacing(12);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(content->objectName() + QStringLiteral("_Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The layout is already set on content at this point, as QScrollArea requires for the widget
    // to appear. The scroll area takes content over, so callers add the returned area, not
    // content, as the tab.
    scroll->setWidget(content);
    // setWidget() turns background filling on for content, so it is switched off afterwards; with
    // neither layer filling, the background behind the scroll area shows through.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

// A row of widgets that keeps to the left.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return layout;
}

// Puts dependent controls a little to the right of the control they depend on.
QVBoxLayout *indented(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(20, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return layout;
}

} // namespace

// Announces the opening before the base class shows the list, so that a directly connected
// receiver can still refill it, for example through setLocationNames(). Reversing the two calls
// would show the old entries first.
void LocationChoice::showPopup()
{
    emit popupAboutToShow();
    QComboBox::showPopup();
}

OptionsPage::OptionsPage(QWidget *parent) : OptionsPage(nullptr, parent) {}

// The model stays the caller's and has to outlive the use of the page, since commit() reads it
// without a check.
OptionsPage::OptionsPage(MainWindowOptionsModel &model, QWidget *parent) : OptionsPage(&model, parent) {}

// Members are initialised in the order in which the class declares them, not in the order written
// here, so each tab must be declared before its groups and each group before its controls, which
// take it as their parent. The body attaches the model last, so that no control signal reaches
// commit() while the default options are being shown.
OptionsPage::OptionsPage(MainWindowOptionsModel *model, QWidget *parent)
    : QTabWidget(parent),
      // General
      Tab_General(make<QWidget>(this, "Tab_General")),
      Group_DatabaseTools(make<QGroupBox>(Tab_General, "Group_DatabaseTools", tr("Database Tools"))),
      Option_Backup(make<QCheckBox>(Group_DatabaseTools, "Option_Backup", tr("Perform Automatic Daily Backup"))),
      Option_BackupClean(make<QCheckBox>(Group_DatabaseTools, "Option_BackupClean", tr("Automatically Clean Backups"))),
      Option_Save(make<QCheckBox>(Group_DatabaseTools, "Option_Save", tr("Automatically Save Database Every"))),
      Option_Minutes(withRangeOf(make<QSpinBox>(Group_DatabaseTools, "Option_Minutes"), &O::autosaveMinutes)),
      Label_Minutes(make<QLabel>(Group_DatabaseTools, "Label_Minutes", tr("Minutes"))),
      Button_SaveNow(make<QPushButton>(Group_DatabaseTools, "Button_SaveNow", tr("Save Database Now"))),
      Group_ReadingOptions(make<QGroupBox>(Tab_General, "Group_ReadingOptions", tr("Reading Options"))),
      Label_Reading(make<QLabel>(Group_ReadingOptions, "Label_Reading", tr("Started Reading Location"))),
      Option_Reading(make<LocationChoice>(Group_ReadingOptions, "Option_Reading")),
      Label_Read(make<QLabel>(Group_ReadingOptions, "Label_Read", tr("Finished Reading Location"))),
      Option_Read(make<LocationChoice>(Group_ReadingOptions, "Option_Read")),
      Label_RecentlyRead(make<QLabel>(Group_ReadingOptions, "Label_RecentlyRead", tr("Recently Read Books"))),
      Label_WithinPast(make<QLabel>(Group_ReadingOptions, "Label_WithinPast", tr("Within Past"))),
      Option_Days(withRangeOf(make<QSpinBox>(Group_ReadingOptions, "Option_Days"), &O::recentlyReadDays)),
      Label_Days(make<QLabel>(Group_ReadingOptions, "Label_Days", tr("Days"))),
      Group_ProgramFeatures(
          make<QGroupBox>(Tab_General, "Group_ProgramFeatures", tr("Program Features and Components"))),
      Option_HistoryInterface(
          make<QCheckBox>(Group_ProgramFeatures, "Option_HistoryInterface", tr("Show History Features"))),
      Option_Tags(make<QCheckBox>(Group_ProgramFeatures, "Option_Tags", tr("Show Tag Features"))),
      Option_Digital(make<QCheckBox>(Group_ProgramFeatures, "Option_Digital", tr("Show eBook Features"))),
      // View
      Tab_View(make<QWidget>(this, "Tab_View")),
      Group_ReportView(make<QGroupBox>(Tab_View, "Group_ReportView", tr("Report View"))),
      Label_ReportColumns(make<QLabel>(Group_ReportView, "Label_ReportColumns", tr("Columns Displayed"))),
      Option_ReportColumns(make<QListWidget>(Group_ReportView, "Option_ReportColumns")),
      Group_NavigationView(make<QGroupBox>(Tab_View, "Group_NavigationView", tr("Navigation View"))),
      Option_CurrentPanel(make<QCheckBox>(Group_NavigationView, "Option_CurrentPanel", tr("Remember Current Module"))),
      Label_StartupPanel(make<QLabel>(Group_NavigationView, "Label_StartupPanel", tr("Default Module"))),
      Option_StartupPanel(make<QComboBox>(Group_NavigationView, "Option_StartupPanel")),
      Label_Modules(make<QLabel>(Group_NavigationView, "Label_Modules", tr("Enabled Modules"))),
      Option_Modules(make<QListWidget>(Group_NavigationView, "Option_Modules")),
      Group_ProgramDisplay(make<QGroupBox>(Tab_View, "Group_ProgramDisplay", tr("Program Display"))),
      Label_Thumbnails(make<QLabel>(Group_ProgramDisplay, "Label_Thumbnails", tr("Thumbnail Appearance"))),
      Option_ThumbBorder(make<QCheckBox>(Group_ProgramDisplay, "Option_ThumbBorder", tr("Display Border"))),
      Option_ThumbSmall(make<QRadioButton>(Group_ProgramDisplay, "Option_ThumbSmall", tr("Small"))),
      Option_ThumbLarge(make<QRadioButton>(Group_ProgramDisplay, "Option_ThumbLarge", tr("Large"))),
      Label_Color(make<QLabel>(Group_ProgramDisplay, "Label_Color", tr("Color Scheme"))),
      Option_Color(make<QComboBox>(Group_ProgramDisplay, "Option_Color")),
      Label_BookView(make<QLabel>(Group_ProgramDisplay, "Label_BookView", tr("Book View Appearance"))),
      Option_Image(make<QCheckBox>(Group_ProgramDisplay, "Option_Image", tr("Display Image"))),
      Group_WishListView(make<QGroupBox>(Tab_View, "Group_WishListView", tr("Wish List View"))),
      Option_WishListFlags(make<QCheckBox>(Group_WishListView, "Option_WishListFlags", tr("Show Overdue Flags"))),
      Option_WishListFlagsNow(
          make<QCheckBox>(Group_WishListView, "Option_WishListFlagsNow", tr("Show Current Month As Overdue"))),
      Field_EmptyGroups(
          make<QCheckBox>(Group_WishListView, "Field_EmptyGroups", tr("Hide Empty Authors In View All Mode"))),
      Option_Headers(make<QCheckBox>(Group_WishListView, "Option_Headers", tr("Show Column Headers"))),
      // Amazon
      Tab_Amazon(make<QWidget>(this, "Tab_Amazon")),
      Group_AmazonOptions(make<QGroupBox>(Tab_Amazon, "Group_AmazonOptions", tr("Amazon Options"))),
      Label_Country(make<QLabel>(Group_AmazonOptions, "Label_Country", tr("Amazon Location"))),
      Option_Country(make<QComboBox>(Group_AmazonOptions, "Option_Country")),
      Label_AmazonItems(make<QLabel>(Group_AmazonOptions, "Label_AmazonItems", tr("Items To Retrieve"))),
      Option_AmazonItems(withRangeOf(make<QSpinBox>(Group_AmazonOptions, "Option_AmazonItems"), &O::itemsToRetrieve)),
      Option_AmazonLow(make<QCheckBox>(Group_AmazonOptions, "Option_AmazonLow", tr("Use Low Quality Thumbnails"))),
      Option_AmazonLowImport(
          make<QCheckBox>(Group_AmazonOptions, "Option_AmazonLowImport", tr("Use Low Quality Import Image"))),
      Group_GeneralOptions(make<QGroupBox>(Tab_Amazon, "Group_GeneralOptions", tr("General Options"))),
      Label_AmazonTimeout(make<QLabel>(Group_GeneralOptions, "Label_AmazonTimeout", tr("Download Timeout"))),
      Option_AmazonTimeout(
          withRangeOf(make<QSpinBox>(Group_GeneralOptions, "Option_AmazonTimeout"), &O::timeoutSeconds)),
      Label_Seconds(make<QLabel>(Group_GeneralOptions, "Label_Seconds", tr("Seconds"))),
      Option_AmazonValues(make<QCheckBox>(Group_GeneralOptions, "Option_AmazonValues", tr("Selected Items To Import"))),
      Option_AutoSelect(make<QCheckBox>(Group_GeneralOptions, "Option_AutoSelect", tr("Auto-Select First Item"))),
      Group_DescriptionServices(
          make<QGroupBox>(Tab_Amazon, "Group_DescriptionServices", tr("Description Web Services"))),
      Option_Library(make<QCheckBox>(Group_DescriptionServices, "Option_Library", tr("Enable Importing Descriptions"))),
      Label_DescriptionService(make<QLabel>(Group_DescriptionServices, "Label_DescriptionService",
                                            tr("Default Description Service Provider"))),
      Option_LT(make<QRadioButton>(Group_DescriptionServices, "Option_LT", tr("Library Thing"))),
      Option_IS(make<QRadioButton>(Group_DescriptionServices, "Option_IS", tr("ISBNdb"))),
      Option_AM(make<QRadioButton>(Group_DescriptionServices, "Option_AM", tr("Amazon"))),
      Group_WebDownload(make<QGroupBox>(Tab_Amazon, "Group_WebDownload", tr("Web Download Service"))),
      Option_Amazon(make<QCheckBox>(Group_WebDownload, "Option_Amazon", tr("Enable Downloading From Web Services"))),
      Option_Proxy(make<QCheckBox>(Group_WebDownload, "Option_Proxy", tr("Use Proxy Server"))),
      Label_ProxyName(make<QLabel>(Group_WebDownload, "Label_ProxyName", tr("Proxy Server Name"))),
      Option_ProxyName(make<QLineEdit>(Group_WebDownload, "Option_ProxyName")),
      Label_ProxyPort(make<QLabel>(Group_WebDownload, "Label_ProxyPort", tr("Port"))),
      Option_ProxyPort(withRangeOf(make<QSpinBox>(Group_WebDownload, "Option_ProxyPort"), &O::proxyPort)),
      m_thumbnailSize(new QButtonGroup(this)), m_descriptionService(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("TabSheet_Options"));

    buildGeneralTab();
    buildViewTab();
    buildAmazonTab();
    connectRules();

    setSchemeColor(kDefaultSchemeColor);
    showOptions(defaultMainWindowOptions({}));
    m_model = model ? model : new MainWindowOptionsModel(this);
    connectModel();
}

// Runs after connectRules(). Qt calls the slots of a signal in the order of connection, so when a
// module is unticked the start-up list is rebuilt first and commit() then collects the new index.
void OptionsPage::connectModel()
{
    connect(m_model, &MainWindowOptionsModel::changed, this, [this] {
        // A change that commit() itself is making is already on the page; showing it again would
        // reset controls in the middle of the user's edit.
        if (m_committing)
            return;
        showOptions(m_model->values());
        // A control may not take a value as given (a location that is not in the list, a
        // choice out of range); the model then holds what the page shows.
        commit();
    });
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::toggled, this, &OptionsPage::commit);
    for (QSpinBox *spin : findChildren<QSpinBox *>())
        connect(spin, &QSpinBox::valueChanged, this, &OptionsPage::commit);
    for (QComboBox *choice : findChildren<QComboBox *>())
        connect(choice, &QComboBox::currentIndexChanged, this, &OptionsPage::commit);
    for (QListWidget *list : findChildren<QListWidget *>())
        connect(list, &QListWidget::itemChanged, this, &OptionsPage::commit);
    connect(Option_ProxyName, &QLineEdit::textChanged, this, &OptionsPage::commit);
    for (LocationChoice *choice : {Option_Reading, Option_Read})
        connect(choice, &LocationChoice::popupAboutToShow, this, &OptionsPage::locationListAboutToOpen);
}

// Starts from a copy of the model's values, because collectOptions() overwrites only the fields
// the page has controls for and the others must survive.
void OptionsPage::commit()
{
    MainWindowOptions values = m_model->values();
    collectOptions(values);
    // Switching radio buttons calls this for the old and the new button; a call that finds nothing
    // new stops here and does not disturb the model.
    if (values == m_model->values())
        return;
    // The flag is up only during setValues(), so that a changed signal sent from within it does
    // not make the page refill itself.
    m_committing = true;
    m_model->setValues(values);
    m_committing = false;
}

void OptionsPage::buildGeneralTab()
{
    {
        auto *layout = new QVBoxLayout(Group_DatabaseTools);
        layout->addWidget(Option_Backup);
        layout->addWidget(Option_BackupClean);
        layout->addLayout(row({Option_Save, Option_Minutes, Label_Minutes}));
        layout->addLayout(row({Button_SaveNow}));
    }
    {
        auto *layout = new QFormLayout(Group_ReadingOptions);
        layout->addRow(Label_Reading, Option_Reading);
        layout->addRow(Label_Read, Option_Read);
        layout->addRow(Label_RecentlyRead, row({Label_WithinPast, Option_Days, Label_Days}));
        for (QComboBox *choice : {static_cast<QComboBox *>(Option_Reading), static_cast<QComboBox *>(Option_Read)}) {
            // Sizes the list by a fixed 16 characters rather than by its longest entry, so a long
            // location name does not widen the page; the expanding policy then lets it use the
            // room the form has.
            choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            choice->setMinimumContentsLength(16);
            choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }
    {
        auto *layout = new QVBoxLayout(Group_ProgramFeatures);
        layout->addWidget(Option_HistoryInterface);
        layout->addWidget(Option_Tags);
        layout->addWidget(Option_Digital);
    }
    // The tab widget receives the scroll area that twoColumnTab() returns, so widget(0) is that
    // area and Tab_General lies inside it.
    addTab(
        twoColumnTab(Tab_General, column({Group_DatabaseTools, Group_ProgramFeatures}), column({Group_ReadingOptions})),
        tr(" General"));
}

void OptionsPage::buildViewTab()
{
    {
        QStringList captions;
        for (const char *caption : kReportColumnCaptions)
            captions.append(QLatin1String(caption));
        fillCheckList(Option_ReportColumns, captions, "BookListColumns");
        auto *layout = new QVBoxLayout(Group_ReportView);
        layout->addWidget(Label_ReportColumns);
        layout->addWidget(Option_ReportColumns);
        // Has to follow the filling, because an empty list reports a row height of -1. With rows
        // of 18 pixels the list keeps at least 144 pixels, room for about eight entries before it
        // scrolls.
        Option_ReportColumns->setMinimumHeight(Option_ReportColumns->sizeHintForRow(0) * 8);
    }
    {
        // These two entries must exist before showOptions() runs, which uses them without testing
        // for null.
        fillCheckList(Option_Modules, {OptionsRules::kReadBooks, OptionsRules::kWishList}, "Module");
        fitToEntries(Option_Modules);
        auto *layout = new QFormLayout(Group_NavigationView);
        layout->addRow(Option_CurrentPanel);
        layout->addRow(Label_StartupPanel, Option_StartupPanel);
        layout->addRow(Label_Modules, Option_Modules);
        Option_StartupPanel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    {
        // The group makes the two buttons exclude each other, so showOptions() needs to check only
        // one of them and collectOptions() to read only Option_ThumbSmall.
        m_thumbnailSize->addButton(Option_ThumbSmall, 0);
        m_thumbnailSize->addButton(Option_ThumbLarge, 1);
        // The order gives colorScheme its meaning: 0 is Grey and 1 is Blue.
        Option_Color->addItems({tr("Grey"), tr("Blue")});
        auto *thumbnails = new QVBoxLayout;
        thumbnails->addWidget(Option_ThumbBorder);
        thumbnails->addLayout(row({Option_ThumbSmall, Option_ThumbLarge}));
        auto *layout = new QFormLayout(Group_ProgramDisplay);
        layout->addRow(Label_Thumbnails, thumbnails);
        layout->addRow(Label_Color, Option_Color);
        layout->addRow(Label_BookView, Option_Image);
    }
    {
        auto *layout = new QVBoxLayout(Group_WishListView);
        layout->addWidget(Option_WishListFlags);
        layout->addLayout(indented({Option_WishListFlagsNow}));
        layout->addWidget(Field_EmptyGroups);
        layout->addWidget(Option_Headers);
    }
    // The report columns take the whole height of their column.
    auto *left = new QVBoxLayout;
    left->addWidget(Group_ReportView, 1);
    addTab(twoColumnTab(Tab_View, left, column({Group_NavigationView, Group_ProgramDisplay, Group_WishListView})),
           tr(" View"));
}

void OptionsPage::buildAmazonTab()
{
    {
        for (const char *country : kCountries)
            Option_Country->addItem(tr(country));
        auto *layout = new QFormLayout(Group_AmazonOptions);
        layout->addRow(Label_Country, Option_Country);
        layout->addRow(Label_AmazonItems, Option_AmazonItems);
        layout->addRow(Option_AmazonLow);
        layout->addRow(indented({Option_AmazonLowImport}));
    }
    {
        auto *layout = new QFormLayout(Group_GeneralOptions);
        layout->addRow(Label_AmazonTimeout, row({Option_AmazonTimeout, Label_Seconds}));
        layout->addRow(Option_AmazonValues);
        layout->addRow(Option_AutoSelect);
    }
    {
        // The ids are the values of descriptionService. They are given outright because a
        // QButtonGroup otherwise hands out negative ids, and -1 is what checkedId() returns when
        // no button is checked.
        m_descriptionService->addButton(Option_LT, 0);
        m_descriptionService->addButton(Option_IS, 1);
        m_descriptionService->addButton(Option_AM, 2);
        auto *layout = new QVBoxLayout(Group_DescriptionServices);
        layout->addWidget(Option_Library);
        layout->addWidget(Label_DescriptionService);
        layout->addLayout(indented({Option_LT, Option_IS, Option_AM}));
    }
    {
        auto *layout = new QVBoxLayout(Group_WebDownload);
        layout->addWidget(Option_Amazon);
        layout->addWidget(Option_Proxy);
        // Kept as a member because Option_ProxyClick() hides and shows its rows through the form
        // layout, label and field together.
        m_proxyRows = new QFormLayout;
        m_proxyRows->setContentsMargins(20, 0, 0, 0);
        m_proxyRows->addRow(Label_ProxyName, Option_ProxyName);
        m_proxyRows->addRow(Label_ProxyPort, Option_ProxyPort);
        layout->addLayout(m_proxyRows);
    }
    addTab(twoColumnTab(Tab_Amazon, column({Group_AmazonOptions, Group_GeneralOptions}),
                        column({Group_DescriptionServices, Group_WebDownload})),
           tr(" Amazon"));
}

// The rule handlers take no arguments from the signals and read the controls again, so they can
// also be called directly, as applyPresentation() does. A new rule belongs in both places.
void OptionsPage::connectRules()
{
    connect(Option_Save, &QCheckBox::toggled, this, &OptionsPage::Option_SaveClick);
    connect(Option_CurrentPanel, &QCheckBox::toggled, this, &OptionsPage::Option_CurrentPanelClick);
    connect(Option_Modules, &QListWidget::itemChanged, this, &OptionsPage::Option_ModulesChange);
    connect(Option_WishListFlags, &QCheckBox::toggled, this, &OptionsPage::Option_WishListFlagsClick);
    connect(Option_AmazonLow, &QCheckBox::toggled, this, &OptionsPage::Option_AmazonLowClick);
    connect(Option_Library, &QCheckBox::toggled, this, &OptionsPage::Option_LibraryClick);
    connect(Option_Amazon, &QCheckBox::toggled, this, &OptionsPage::Option_ProxyClick);
    connect(Option_Proxy, &QCheckBox::toggled, this, &OptionsPage::Option_ProxyClick);
    connect(Button_SaveNow, &QPushButton::clicked, this, &OptionsPage::saveDatabaseNowRequested);
}

// Counterpart of collectOptions(): an option shown on the page needs a line in each, or it is lost
// in one direction. Works without a model, as the constructor calls it before there is one.
void OptionsPage::showOptions(const MainWindowOptions &options)
{
    // Programmatic changes leave the window's handlers alone; the rules are applied below.
    std::vector<QSignalBlocker> blockers;
    // The blockers stay in the vector until the function returns, so applyPresentation() at the
    // end is covered too. Without them the first changed control would call commit() and store a
    // form that is half old and half new.
    for (QWidget *control : findChildren<QWidget *>()) {
        const QString name = control->objectName();
        if (name.startsWith(QLatin1String("Option_")) || name.startsWith(QLatin1String("Field_")))
            blockers.emplace_back(control);
    }
    // The button groups are not widgets, so the search above does not find them.
    blockers.emplace_back(m_thumbnailSize);
    blockers.emplace_back(m_descriptionService);

    Option_Backup->setChecked(options.createBackups);
    Option_BackupClean->setChecked(options.cleanBackups);
    Option_Save->setChecked(options.autosave);
    Option_Minutes->setValue(options.autosaveMinutes);
    chooseLocation(Option_Reading, options.readingLocation);
    chooseLocation(Option_Read, options.readLocation);
    Option_Days->setValue(options.recentlyReadDays);
    Option_HistoryInterface->setChecked(options.showHistory);
    Option_Tags->setChecked(options.enableTags);
    Option_Digital->setChecked(options.enableDigital);

    for (int index = 0; index < Option_ReportColumns->count(); ++index) {
        QListWidgetItem *item = Option_ReportColumns->item(index);
        // A column that the options do not mention counts as shown. If a caption occurs twice in
        // the options, the later entry decides.
        bool shown = true;
        for (const ReportColumnOptions &reportColumn : options.reportColumns) {
            if (reportColumn.caption == item->data(Qt::UserRole).toString())
                shown = reportColumn.shown;
        }
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
    Option_CurrentPanel->setChecked(options.saveActivePanel);
    // The module marks come first, because RebuildStartupModuleList() reads them and startupPanel
    // is an index into the list it builds.
    itemWithText(Option_Modules, OptionsRules::kReadBooks)
        ->setCheckState(options.showReadBooks ? Qt::Checked : Qt::Unchecked);
    itemWithText(Option_Modules, OptionsRules::kWishList)
        ->setCheckState(options.showWishList ? Qt::Checked : Qt::Unchecked);
    RebuildStartupModuleList();
    // An index outside the rebuilt list leaves the box with no choice, reported as -1; the first
    // module is taken then. With two modules offered, a startupPanel of 5 becomes 0.
    Option_StartupPanel->setCurrentIndex(options.startupPanel);
    if (Option_StartupPanel->currentIndex() < 0)
        Option_StartupPanel->setCurrentIndex(0);
    Option_ThumbBorder->setChecked(options.thumbnailBorders);
    (options.smallThumbnails ? Option_ThumbSmall : Option_ThumbLarge)->setChecked(true);
    Option_Color->setCurrentIndex(options.colorScheme);
    Option_Image->setChecked(options.showImage);
    Option_WishListFlags->setChecked(options.showFlags);
    Option_WishListFlagsNow->setChecked(options.showFlagsNow);
    Field_EmptyGroups->setChecked(options.hideEmptyGroups);
    Option_Headers->setChecked(options.showHeader);

    Option_Country->setCurrentIndex(options.countrySite);
    Option_AmazonItems->setValue(options.itemsToRetrieve);
    Option_AmazonLow->setChecked(options.lowQualityDownloads);
    Option_AmazonLowImport->setChecked(options.lowQualityImports);
    Option_AmazonTimeout->setValue(options.timeoutSeconds);
    Option_AmazonValues->setChecked(options.saveCheckedItems);
    Option_AutoSelect->setChecked(options.autoSelect);
    Option_Library->setChecked(options.enableLibraryThing);
    // Ids 0 to 2 have a button. The -1 that collectOptions() stores when nothing is checked has
    // none and takes the other branch, so an unset provider stays unset.
    if (QAbstractButton *service = m_descriptionService->button(options.descriptionService)) {
        service->setChecked(true);
    } else {
        // An exclusive group cannot be cleared button by button.
        m_descriptionService->setExclusive(false);
        for (QAbstractButton *button : m_descriptionService->buttons())
            button->setChecked(false);
        m_descriptionService->setExclusive(true);
    }
    Option_Amazon->setChecked(options.enableAmazon);
    Option_Proxy->setChecked(options.proxy);
    Option_ProxyName->setText(options.proxyName);
    Option_ProxyPort->setValue(options.proxyPort);

    // The blocked signals have kept the rule handlers from running, so they are called by hand.
    // The start-up list is rebuilt once more here, starting from the choice made above.
    applyPresentation();
}

// Reads hidden and disabled controls like the others, so that switching a feature off does not
// lose the settings below it; a proxy name stays in the options while its row is hidden.
void OptionsPage::collectOptions(MainWindowOptions &options) const
{
    options.createBackups = Option_Backup->isChecked();
    options.cleanBackups = Option_BackupClean->isChecked();
    options.autosave = Option_Save->isChecked();
    options.autosaveMinutes = Option_Minutes->value();
    options.readingLocation = Option_Reading->currentText();
    options.readLocation = Option_Read->currentText();
    options.recentlyReadDays = Option_Days->value();
    options.showHistory = Option_HistoryInterface->isChecked();
    options.enableTags = Option_Tags->isChecked();
    options.enableDigital = Option_Digital->isChecked();

    // Goes through the options' columns, not the list's entries: a column without an entry keeps
    // its state, and the number and order of the columns do not change.
    for (ReportColumnOptions &reportColumn : options.reportColumns) {
        if (const QListWidgetItem *item = itemWithText(Option_ReportColumns, reportColumn.caption))
            reportColumn.shown = item->checkState() == Qt::Checked;
    }
    options.saveActivePanel = Option_CurrentPanel->isChecked();
    options.showReadBooks = isModuleEnabled(OptionsRules::kReadBooks);
    options.showWishList = isModuleEnabled(OptionsRules::kWishList);
    // This is a position among the modules offered now, so it has a meaning only together with the
    // two module marks stored above.
    options.startupPanel = Option_StartupPanel->currentIndex();
    options.thumbnailBorders = Option_ThumbBorder->isChecked();
    options.smallThumbnails = Option_ThumbSmall->isChecked();
    options.colorScheme = Option_Color->currentIndex();
    options.showImage = Option_Image->isChecked();
    options.showFlags = Option_WishListFlags->isChecked();
    options.showFlagsNow = Option_WishListFlagsNow->isChecked();
    options.hideEmptyGroups = Field_EmptyGroups->isChecked();
    options.showHeader = Option_Headers->isChecked();

    options.countrySite = Option_Country->currentIndex();
    options.itemsToRetrieve = Option_AmazonItems->value();
    options.lowQualityDownloads = Option_AmazonLow->isChecked();
    options.lowQualityImports = Option_AmazonLowImport->isChecked();
    options.timeoutSeconds = Option_AmazonTimeout->value();
    options.saveCheckedItems = Option_AmazonValues->isChecked();
    options.autoSelect = Option_AutoSelect->isChecked();
    options.enableLibraryThing = Option_Library->isChecked();
    options.descriptionService = m_descriptionService->checkedId();
    options.enableAmazon = Option_Amazon->isChecked();
    options.proxy = Option_Proxy->isChecked();
    options.proxyName = Option_ProxyName->text();
    options.proxyPort = Option_ProxyPort->value();
}

// Replaces the entries of both lists and keeps each choice by name, since its position may differ
// in the new list. If Attic was chosen and names no longer holds it, the box is left without a
// choice and commit() passes an empty name to the model.
void OptionsPage::setLocationNames(const QStringList &names)
{
    for (QComboBox *choice : {static_cast<QComboBox *>(Option_Reading), static_cast<QComboBox *>(Option_Read)}) {
        const QSignalBlocker blocker(choice);
        const QString chosen = choice->currentText();
        choice->clear();
        choice->addItems(names);
        // Filling an empty combo box selects its first entry, so the choice has to be put back, or
        // cleared, in each case.
        chooseLocation(choice, chosen);
    }
    // The signals were blocked, so the outcome is committed explicitly, once for both lists.
    if (m_model)
        commit();
}

// Compares the entire text, case included. The search runs to the end, so the last of several
// equal names is taken: Shelf in Shelf, Box, Shelf gives 2. Without a match found stays -1, which
// clears the choice instead of keeping the old one.
void OptionsPage::chooseLocation(QComboBox *choice, const QString &name)
{
    int found = -1;
    for (int index = 0; index < choice->count(); ++index) {
        if (choice->itemText(index) == name)
            found = index;
    }
    choice->setCurrentIndex(found);
}

// A module without an entry in the list counts as disabled.
bool OptionsPage::isModuleEnabled(QLatin1String module) const
{
    const QListWidgetItem *item = itemWithText(Option_Modules, module);
    return item != nullptr && item->checkState() == Qt::Checked;
}

// Takes the marks from the controls, not from the model, because the handlers run before commit()
// has passed a new mark on.
OptionsRules::Switches OptionsPage::switches() const
{
    OptionsRules::Switches result;
    result.autosave = Option_Save->isChecked();
    result.saveActivePanel = Option_CurrentPanel->isChecked();
    result.showReadBooks = isModuleEnabled(OptionsRules::kReadBooks);
    result.showWishList = isModuleEnabled(OptionsRules::kWishList);
    result.showFlags = Option_WishListFlags->isChecked();
    result.lowQualityDownloads = Option_AmazonLow->isChecked();
    result.enableDescriptions = Option_Library->isChecked();
    result.enableDownloads = Option_Amazon->isChecked();
    result.proxy = Option_Proxy->isChecked();
    return result;
}

// The rule itself lies in OptionsRules::present(); the handlers only carry its answer to the
// controls. Here the field is greyed but keeps its number, so the interval is still there when
// saving is switched on again.
void OptionsPage::Option_SaveClick()
{
    const bool enabled = OptionsRules::present(switches()).minutesEnabled;
    Option_Minutes->setEnabled(enabled);
    Label_Minutes->setEnabled(enabled);
}

void OptionsPage::Option_CurrentPanelClick()
{
    const bool enabled = OptionsRules::present(switches()).startupModuleEnabled;
    Label_StartupPanel->setEnabled(enabled);
    Option_StartupPanel->setEnabled(enabled);
}

// The module marks decide about groups on two tabs, the reading options under General and the wish
// list options under View. The start-up list is rebuilt in the same call, because the modules it
// offers depend on the same marks.
void OptionsPage::Option_ModulesChange()
{
    const OptionsRules::Presentation presentation = OptionsRules::present(switches());
    Group_ReadingOptions->setVisible(presentation.readingGroupVisible);
    Group_WishListView->setVisible(presentation.wishListGroupVisible);
    RebuildStartupModuleList();
}

// Chooses by module name, as positions can shift when a module is added or taken away. Each entry
// carries the untranslated name as its data, which makes the old choice independent of the
// language; while the list is still empty, that name is empty too.
void OptionsPage::RebuildStartupModuleList()
{
    // clear() and the first addItem() each move the current index; unblocked, those moves would
    // call commit() with a list that is not finished.
    const QSignalBlocker blocker(Option_StartupPanel);
    const QString chosen = Option_StartupPanel->currentData().toString();
    const QStringList modules = OptionsRules::startupModules(isModuleEnabled(OptionsRules::kReadBooks),
                                                             isModuleEnabled(OptionsRules::kWishList));
    Option_StartupPanel->clear();
    for (const QString &module : modules)
        Option_StartupPanel->addItem(QCoreApplication::translate("Module", module.toUtf8().constData()), module);
    Option_StartupPanel->setCurrentIndex(OptionsRules::startupModuleChoice(modules, chosen));
}

// When not offered, the box is hidden as well as disabled; its check mark stays and returns with
// it.
void OptionsPage::Option_WishListFlagsClick()
{
    const bool offered = OptionsRules::present(switches()).flagsNowOffered;
    Option_WishListFlagsNow->setVisible(offered);
    Option_WishListFlagsNow->setEnabled(offered);
}

void OptionsPage::Option_AmazonLowClick()
{
    const bool offered = OptionsRules::present(switches()).lowQualityImportOffered;
    Option_AmazonLowImport->setVisible(offered);
    Option_AmazonLowImport->setEnabled(offered);
}

// Goes through the button group, so a provider added to it in buildAmazonTab() is shown and hidden
// without a change here.
void OptionsPage::Option_LibraryClick()
{
    const bool visible = OptionsRules::present(switches()).descriptionProvidersVisible;
    Label_DescriptionService->setVisible(visible);
    for (QAbstractButton *choice : m_descriptionService->buttons())
        choice->setVisible(visible);
}

void OptionsPage::Option_ProxyClick()
{
    const bool visible = OptionsRules::present(switches()).proxyFieldsVisible;
    // setRowVisible() accepts either widget of a row, so naming the field for one and the label
    // for the other hides both complete rows.
    m_proxyRows->setRowVisible(Option_ProxyName, visible);
    m_proxyRows->setRowVisible(Label_ProxyPort, visible);
}

// The handlers change none of the marks that switches() reads, so their order does not matter.
void OptionsPage::applyPresentation()
{
    Option_SaveClick();
    Option_CurrentPanelClick();
    Option_ModulesChange();
    Option_WishListFlagsClick();
    Option_AmazonLowClick();
    Option_LibraryClick();
    Option_ProxyClick();
}

// setSchemeColor() styles the boxes listed here, so a group box added to a tab has to be added to
// this list as well.
QList<QGroupBox *> OptionsPage::groups() const
{
    return {Group_DatabaseTools,  Group_ReadingOptions,      Group_ProgramFeatures, Group_ReportView,
            Group_NavigationView, Group_ProgramDisplay,      Group_WishListView,    Group_AmazonOptions,
            Group_GeneralOptions, Group_DescriptionServices, Group_WebDownload};
}

// The style sheet is built once and set on each group separately, replacing the sheet the group
// had before.
void OptionsPage::setSchemeColor(const QColor &color)
{
    m_schemeColor = color;
    const QString sheet = SchemeGroupBoxStyle(color);
    for (QGroupBox *group : groups())
        group->setStyleSheet(sheet);
}
