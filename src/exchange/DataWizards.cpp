/*
 * Decides from what the user has entered when the three wizards may go on, and finds the web site
 * wizard's neighbouring pages. The methods read what the setters stored and change nothing, so the
 * setters have to run before the answers are asked for.
 */
#include "exchange/DataWizards.h"

bool ImportWizard::nextEnabled(Page page) const
{
    switch (page) {
    case File:
        return !m_file.isEmpty();
    case Format:
        return m_tableReady;
    case Finish:
        return false;
    }
    return false;
}

bool ExportWizard::nextEnabled(Page page) const
{
    switch (page) {
    case Format:
        return true;
    case File:
        return !m_file.isEmpty();
    case Finish:
        return false;
    }
    return false;
}

bool WebSiteWizard::nextEnabled(int page) const
{
    const auto given = [this](WebModule m) { return !m_templates[size_t(m)].isEmpty(); };
    switch (page) {
    case kIntro:
        return m_manual || !m_templateSet.isEmpty();
    case modulePage(WebModule::BookPages):
        return given(WebModule::BookPages);
    case modulePage(WebModule::BookIndex):
        return given(WebModule::BookIndex) && !m_indexName.isEmpty();
    case modulePage(WebModule::Reading):
        return given(WebModule::Reading) && !m_readingName.isEmpty();
    case modulePage(WebModule::AuthorPages):
        return given(WebModule::AuthorPages);
    case modulePage(WebModule::AuthorIndex):
        return given(WebModule::AuthorIndex) && !m_authorIndexName.isEmpty();
    case modulePage(WebModule::WishList):
        return given(WebModule::WishList) && !m_wishListName.isEmpty();
    case kOutput:
        return !m_outputFolder.isEmpty();
    default:
        return false;
    }
}

int WebSiteWizard::next(int page) const
{
    if (page >= kFinish)
        return kFinish;
    int target = page + 1;
    // Ends at kOutput at the latest, which is never skipped. With pages 2 and 3 unticked and 4
    // ticked, page 1 leads to page 4.
    while (skipped(target))
        ++target;
    return target;
}

int WebSiteWizard::previous(int page) const
{
    if (page <= kIntro)
        return kWizardMethodPage;
    int target = page - 1;
    // kIntro is no module page, so the loop stops there at the latest.
    while (skipped(target))
        --target;
    return target;
}

bool WebSiteWizard::nextFillsReadingList(int page) const
{
    const int reading = modulePage(WebModule::Reading);
    // The index of books counts even when the reading page is unticked; the other pages count only
    // when "Next" lands on the reading page.
    return page == modulePage(WebModule::BookIndex) || (page < reading && next(page) == reading);
}
