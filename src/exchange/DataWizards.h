#pragma once

#include "exchange/CsvExport.h"
#include "exchange/WebSite.h"

#include <QString>

#include <array>

// The rules of the data management wizard's three wizards, without widgets: which page
// follows which, when "Next" may be pressed, and the options the pages collect. The window
// shows the pages and keeps these up to date with what the user enters.

// The first page chooses one of the wizards; the numbers are the ones the settings file keeps.
enum class WizardMethod
{
    Import = 0,
    Export = 1,
    WebSite = 2
};

// Where "Previous" on a wizard's first page leads: back to the page that chooses the wizard.
inline constexpr int kWizardMethodPage = -1;

// Importing books from a CSV file: the file, its column definitions, the import itself.
class ImportWizard
{
public:
    enum Page
    {
        File,
        Format,
        Finish
    };

    // "Next" on the file page waits until a file was chosen.
    void chooseFile(const QString &path) { m_file = path; }
    const QString &file() const { return m_file; }
    // Whether the import table is fit to import (every required column, every row complete).
    void setTableReady(bool ready) { m_tableReady = ready; }
    // Once the import runs, the finish page's buttons stay off.
    void startImport() { m_importing = true; }
    bool importing() const { return m_importing; }

    bool nextEnabled(Page page) const;
    bool hasNext(Page page) const { return page != Finish; }
    static int next(Page page) { return page == Finish ? int(Finish) : int(page) + 1; }
    static int previous(Page page) { return page == File ? kWizardMethodPage : int(page) - 1; }

private:
    QString m_file;
    bool m_tableReady = false;
    bool m_importing = false;
};

// Exporting books or the wish list to a CSV file: what to export, the file, the preview.
class ExportWizard
{
public:
    enum Page
    {
        Format,
        File,
        Finish
    };

    void setKind(ExportKind kind) { m_kind = kind; }
    ExportKind kind() const { return m_kind; }
    // "Next" on the file page waits until a file was chosen.
    void chooseFile(const QString &path) { m_file = path; }
    const QString &file() const { return m_file; }
    void startExport() { m_exporting = true; }
    bool exporting() const { return m_exporting; }

    bool nextEnabled(Page page) const;
    bool hasNext(Page page) const { return page != Finish; }
    static int next(Page page) { return page == Finish ? int(Finish) : int(page) + 1; }
    static int previous(Page page) { return page == Format ? kWizardMethodPage : int(page) - 1; }

private:
    ExportKind m_kind = ExportKind::Database;
    QString m_file;
    bool m_exporting = false;
};

// Making a web site: the template set or the manual choice and the modules, one page per
// module, the output folder, and the finish page. Module pages of modules not ticked are
// passed over in both directions.
class WebSiteWizard
{
public:
    static constexpr int kIntro = 0;
    static constexpr int kOutput = kWebModuleCount + 1;
    static constexpr int kFinish = kWebModuleCount + 2;
    static constexpr int kPageCount = kWebModuleCount + 3;
    static constexpr int modulePage(WebModule module) { return int(module) + 1; }

    // Templates chosen one by one instead of from a template set.
    void setManual(bool manual) { m_manual = manual; }
    bool manual() const { return m_manual; }
    void setTemplateSetFile(const QString &path) { m_templateSet = path; }
    void setModuleTicked(WebModule module, bool ticked) { m_ticked[size_t(module)] = ticked; }
    bool moduleTicked(WebModule module) const { return m_ticked[size_t(module)]; }
    void setTemplate(WebModule module, const QString &path) { m_templates[size_t(module)] = path; }
    void setIndexName(const QString &name) { m_indexName = name; }
    void setReadingName(const QString &name) { m_readingName = name; }
    void setAuthorIndexName(const QString &name) { m_authorIndexName = name; }
    void setWishListName(const QString &name) { m_wishListName = name; }
    void setOutputFolder(const QString &folder) { m_outputFolder = folder; }

    bool nextEnabled(int page) const;
    static bool hasNext(int page) { return page != kFinish; }
    // The page "Next" or "Previous" on this page leads to (kWizardMethodPage before the intro).
    int next(int page) const;
    int previous(int page) const;
    // Whether leaving this page with "Next" fills the currently reading page's book list
    // anew: on the way to that page, and from the index of books page.
    bool nextFillsReadingList(int page) const;

private:
    bool isModulePage(int page) const { return page >= 1 && page <= kWebModuleCount; }
    bool skipped(int page) const { return isModulePage(page) && !m_ticked[size_t(page - 1)]; }

    bool m_manual = false;
    QString m_templateSet;
    std::array<bool, kWebModuleCount> m_ticked = {true, true, true, true, true, true};
    std::array<QString, kWebModuleCount> m_templates;
    QString m_indexName;
    QString m_readingName;
    QString m_authorIndexName;
    QString m_wishListName;
    QString m_outputFolder;
};
