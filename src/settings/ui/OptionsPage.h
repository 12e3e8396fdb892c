#pragma once

#include "settings/MainWindowOptionsModel.h"
#include "settings/MainWindowSettings.h"
#include "settings/OptionsRules.h"

#include <QColor>
#include <QComboBox>
#include <QStringList>
#include <QTabWidget>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// A choice of reading location. It announces that its list is about to open, so that
// locations added since it was filled can be offered.
class LocationChoice : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void popupAboutToShow();
};

// The program options of the main window, on the three tabs " General", " View" and
// " Amazon". The page edits an options model: every change of a control goes into the
// model at once, and values set on the model from elsewhere are shown. It applies its
// own presentation rules (which controls are visible or enabled); what an option does
// elsewhere is up to those who follow the model. No one else touches the controls.
class OptionsPage : public QTabWidget
{
    Q_OBJECT

public:
    // A page with a model of its own.
    explicit OptionsPage(QWidget *parent = nullptr);
    OptionsPage(MainWindowOptionsModel &model, QWidget *parent = nullptr);

    MainWindowOptionsModel &model() const { return *m_model; }

    // Puts the values into the controls without emitting their signals, then applies
    // the presentation rules. The location choices should be filled first.
    void showOptions(const MainWindowOptions &options);
    // Reads the controls back into the options this page shows; the others are kept.
    void collectOptions(MainWindowOptions &options) const;

    // Fills both location choices with the names in the order given (the locations
    // table's order) and keeps the name each had chosen.
    void setLocationNames(const QStringList &names);
    // Chooses the last entry equal to name (with case); none when there is no such entry.
    static void chooseLocation(QComboBox *choice, const QString &name);

    // The state of the switches the presentation rules depend on.
    OptionsRules::Switches switches() const;
    bool isModuleEnabled(QLatin1String module) const;

    // Presentation rules. The page runs them when their controls change; the window
    // runs them once more at start-up with its own handlers.
    void Option_SaveClick();
    void Option_CurrentPanelClick();
    void Option_ModulesChange(); // the groups of the modules, then RebuildStartupModuleList
    void RebuildStartupModuleList();
    void Option_WishListFlagsClick();
    void Option_AmazonLowClick();
    void Option_LibraryClick();
    void Option_ProxyClick();
    void applyPresentation(); // all of the above

    // The end colour of the vertical gradient of the titled group boxes.
    void setSchemeColor(const QColor &color);
    QColor schemeColor() const { return m_schemeColor; }

signals:
    void saveDatabaseNowRequested();
    // A location choice is about to open its list: the names may be brought up to date.
    void locationListAboutToOpen();

public:
    // " General"
    QWidget *const Tab_General;
    QGroupBox *const Group_DatabaseTools;
    QCheckBox *const Option_Backup;
    QCheckBox *const Option_BackupClean;
    QCheckBox *const Option_Save;
    QSpinBox *const Option_Minutes;
    QLabel *const Label_Minutes;
    QPushButton *const Button_SaveNow;
    QGroupBox *const Group_ReadingOptions;
    QLabel *const Label_Reading;
    LocationChoice *const Option_Reading;
    QLabel *const Label_Read;
    LocationChoice *const Option_Read;
    QLabel *const Label_RecentlyRead;
    QLabel *const Label_WithinPast;
    QSpinBox *const Option_Days;
    QLabel *const Label_Days;
    QGroupBox *const Group_ProgramFeatures;
    QCheckBox *const Option_HistoryInterface;
    QCheckBox *const Option_Tags;
    QCheckBox *const Option_Digital;

    // " View"
    QWidget *const Tab_View;
    QGroupBox *const Group_ReportView;
    QLabel *const Label_ReportColumns;
    QListWidget *const Option_ReportColumns;
    QGroupBox *const Group_NavigationView;
    QCheckBox *const Option_CurrentPanel;
    QLabel *const Label_StartupPanel;
    QComboBox *const Option_StartupPanel;
    QLabel *const Label_Modules;
    QListWidget *const Option_Modules;
    QGroupBox *const Group_ProgramDisplay;
    QLabel *const Label_Thumbnails;
    QCheckBox *const Option_ThumbBorder;
    QRadioButton *const Option_ThumbSmall;
    QRadioButton *const Option_ThumbLarge;
    QLabel *const Label_Color;
    QComboBox *const Option_Color;
    QLabel *const Label_BookView;
    QCheckBox *const Option_Image;
    QGroupBox *const Group_WishListView;
    QCheckBox *const Option_WishListFlags;
    QCheckBox *const Option_WishListFlagsNow;
    QCheckBox *const Field_EmptyGroups;
    QCheckBox *const Option_Headers;

    // " Amazon"
    QWidget *const Tab_Amazon;
    QGroupBox *const Group_AmazonOptions;
    QLabel *const Label_Country;
    QComboBox *const Option_Country;
    QLabel *const Label_AmazonItems;
    QSpinBox *const Option_AmazonItems;
    QCheckBox *const Option_AmazonLow;
    QCheckBox *const Option_AmazonLowImport;
    QGroupBox *const Group_GeneralOptions;
    QLabel *const Label_AmazonTimeout;
    QSpinBox *const Option_AmazonTimeout;
    QLabel *const Label_Seconds;
    QCheckBox *const Option_AmazonValues;
    QCheckBox *const Option_AutoSelect;
    QGroupBox *const Group_DescriptionServices;
    QCheckBox *const Option_Library;
    QLabel *const Label_DescriptionService;
    QRadioButton *const Option_LT;
    QRadioButton *const Option_IS;
    QRadioButton *const Option_AM;
    QGroupBox *const Group_WebDownload;
    QCheckBox *const Option_Amazon;
    QCheckBox *const Option_Proxy;
    QLabel *const Label_ProxyName;
    QLineEdit *const Option_ProxyName;
    QLabel *const Label_ProxyPort;
    QSpinBox *const Option_ProxyPort;

private:
    OptionsPage(MainWindowOptionsModel *model, QWidget *parent);
    void buildGeneralTab();
    void connectModel();
    // Puts the controls' values into the model when they differ from it.
    void commit();
    void buildViewTab();
    void buildAmazonTab();
    void connectRules();
    QList<QGroupBox *> groups() const;

    QButtonGroup *const m_thumbnailSize;
    QButtonGroup *const m_descriptionService;
    QFormLayout *m_proxyRows = nullptr;
    QColor m_schemeColor;
    MainWindowOptionsModel *m_model = nullptr;
    bool m_committing = false;
};
