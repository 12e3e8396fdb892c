/*
 * Drives the update window against a small web server in the test process and checks what the
 * window says, what it asked for and what it leaves on disk. A typical test writes the server's
 * address into the settings file as the product site, builds the form on the same data folder,
 * runs one check through a shared helper and compares the outcome with the expected message.
 * Server and form live in one thread, so requests are answered only while an event loop runs,
 * which the helper provides by waiting for the form's signal. What the server should do is set
 * before a check starts and can be changed between two checks.
 */
#include "services/ui/TupdateForm.h"
#include "settings/SettingsFile.h"
#include "support/TestDataDir.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A web server on 127.0.0.1 that answers every request the same way and keeps what it was
// asked: a status with a body, a connection closed without an answer, or no answer at all.
// With a location set, the update information file's address answers with a redirect there
// instead.
class LoopbackServer : public QObject
{
public:
    enum class Mode
    {
        Answer,
        Close,
        // No branch of read() handles this value: the request is recorded, nothing is written and
        // the connection stays open, so only the client's own time limit can end the check.
        Stall
    };

    LoopbackServer()
    {
        // Without a port argument the system picks a free one, so no fixed number can collide with
        // another program; port() tells which it became.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Several connections can be waiting when the slot runs, so the loop takes them until
            // the queue gives null. The sockets stay children of m_server and are deleted with it.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    // There is no slash at the end. The tests use the address both with and without one, and the
    // request path must come out as /downloads/updates.ini either way.
    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    // The mode is looked at when a request is complete, not when the connection opens, so a test
    // can change it between two checks on the same server.
    Mode mode = Mode::Answer;
    int status = 200;
    QByteArray body;
    QByteArray location;
    QList<QByteArray> requests;

private:
    void read(QTcpSocket *socket)
    {
        // A request may arrive in several pieces, so the bytes are gathered per socket until the
        // blank line that ends the headers. The entry is not cleared afterwards: one connection is
        // expected to carry one request, which the "Connection: close" answers ensure.
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        // Recorded before the answer is chosen, so requests that are closed on or left hanging
        // count too.
        requests.append(pending);
        // The space after the path makes this match the exact address only. A client that followed
        // the redirect to /downloads/other.ini would fall through to the normal answer and receive
        // the body, which is how a wrongly followed redirect would show.
        if (!location.isEmpty() && pending.startsWith("GET /downloads/updates.ini ")) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + location +
                          "\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nMoved");
            // disconnectFromHost() first sends what is still waiting to be written, so it may
            // follow write() directly; abort() here would cut the answer off.
            socket->disconnectFromHost();
        } else if (mode == Mode::Close) {
            socket->disconnectFromHost();
        } else if (mode == Mode::Answer) {
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\n" +
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                          body);
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// Puts the given lines under this version's section, after a foreign section that says yes. With
// "available=no" as the lines, a reader that took the first "available" it met would announce an
// update and fail the test. The lines must bring their own line ends.
QByteArray section(const QByteArray &lines)
{
    return "[Other100]\r\navailable=yes\r\n[" + UpdateCheck::versionSection().toLatin1() + "]\r\n" + lines;
}

// Finds a header's value whatever the case of its name, or returns an empty string. The colon
// belongs to the match, so "Accept" does not find "Accept-Encoding:". Splitting at LF leaves a CR
// at the end, which trimmed() removes with the space after the colon: "Accept: text/xml\r" gives
// "text/xml".
QString header(const QByteArray &request, const QByteArray &name)
{
    for (const QByteArray &line : request.split('\n')) {
        if (line.toLower().startsWith(name.toLower() + ':'))
            return QString::fromLatin1(line.mid(name.size() + 1).trimmed());
    }
    return QString();
}

// The message's text as shown, and the state of the window's controls after a check.
struct Shown
{
    // Taken from message(), not from the label, so the LF CR breaks are still in it and the
    // expected texts must contain them.
    QString text;
    bool red;
    bool changesVisible;
    QString changes;
    bool downloadVisible;
};

// Clicks the check button, waits for the end of the check and collects what the window shows. When
// no signal comes within 20 seconds, or the label disagrees with the message, it returns an empty
// result, so a caller that compares the text fails there.
Shown checkOnce(TupdateForm &form)
{
    QSignalSpy checked(&form, &TupdateForm::checked);
    form.Button_Update->click();
    // The spy exists before the click, and the wait is skipped when the button is enabled again
    // already: a check that ended within the click has sent its signal, and waiting for another
    // would run into the limit.
    if (!form.Button_Update->isEnabled() && !checked.wait(20000))
        return {};
    // The label shows the message without the CR of its LF CR breaks.
    if (form.Label_Updates->text() != QString(form.message().text).remove(u'\r'))
        return {};
    // isVisibleTo() tells whether a control would show if the form did, so the result is also
    // right in tests that never show the form.
    return {form.message().text, form.Label_Updates->styleSheet().contains(QStringLiteral("red")),
            form.Changes->isVisibleTo(&form), form.Changes->toPlainText(), form.Button_Website->isVisibleTo(&form)};
}

const QString kAdvice =
    QStringLiteral("Click on the download button below to visit the website or review the changes in the list below.");
// Shared by the failures before a usable answer arrives: an error status, a closed connection, a
// redirect, a time-out and an unreachable proxy. The text for a file missing after the download
// differs, as it lacks the word "information".
const QString kInformationProblem =
    QStringLiteral("There was a problem downloading the updates information from the internet.\n\rPlease check your "
                   "internet connection or try again later.");

} // namespace

// A function ending in _data fills the table for the test of the same name, which Qt Test then
// runs once per row.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void versionSection();
    void windowAtFirst();
    void messages_data();
    void messages();
    void requestHeaders();
    void fileMissingAfterTheDownload();
    void redirectIsNotFollowed_data();
    void redirectIsNotFollowed();
    void timeOut();
    void proxy();
    void unreachableProxy();
    void downloadOpensOnlyWebAddresses_data();
    void downloadOpensOnlyWebAddresses();
    void closeDeletesTheFile();
};

void TestUpdateCheck::versionSection()
{
    // Only the prefix and the absence of dots are checked, so the test holds when the version
    // number changes.
    QVERIFY(UpdateCheck::versionSection().startsWith(QStringLiteral("Shelvana")));
    QVERIFY(!UpdateCheck::versionSection().contains(u'.'));
}

void TestUpdateCheck::windowAtFirst()
{
    const TestDataDir dir;
    // The second argument holds the proxy settings; empty braces leave them at their defaults, and
    // requests then go straight to the site.
    TupdateForm form(dir.dataDirectory(), {});
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Check For Updates"));
    QCOMPARE(form.Label_Updates->text(), QStringLiteral("Please check for new updates using the button below."));
    QCOMPARE(form.Button_Update->text(), QStringLiteral("Check for Updates"));
    QCOMPARE(form.Button_Website->text(), QStringLiteral("Download Updates"));
    QCOMPARE(form.Button_Close->text(), QStringLiteral("Close"));
    QVERIFY(!form.Changes->isVisible());
    QVERIFY(!form.Button_Website->isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestUpdateCheck::messages_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // When true, the server closes without answering, and the row's status and body play no part.
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("changes"); // empty: the changes and the download button are hidden

    QTest::newRow("new version") << 200
                                 << section("available=yes\r\nversion=1.8.0\r\ndate=1 March 2027\r\nchanges=Faster "
                                            "lists.\r\nurl=http://example.com/get\r\n")
                                 << false
                                 << QStringLiteral(
                                        "A new version of Shelvana is available.\n\rVersion 1.8.0, Released 1 "
                                        "March 2027.\n\r\n\r") +
                                        kAdvice
                                 << false << "Faster lists.";
    // The date is shown as written, "today" included, so it is plain text to the window. Missing
    // changes are replaced by a sentence, which keeps the list visible.
    QTest::newRow("no changes listed")
        << 200 << section("available=yes\r\nversion=2\r\ndate=today\r\n") << false
        << QStringLiteral("A new version of Shelvana is available.\n\rVersion 2, Released today.\n\r\n\r") + kAdvice
        << false << "No changes are listed in the updates file for this new version.";
    QTest::newRow("no version or date")
        << 200 << section("available=yes\r\nchanges=x\r\n") << false
        << QStringLiteral("A new version of Shelvana is available.\n\rVersion 0, Released unknown.\n\r\n\r") + kAdvice
        << false << "x";
    // The value is compared with its case: "Yes" is not "yes" and counts as no update, not as an
    // error.
    QTest::newRow("capital Yes") << 200 << section("available=Yes\r\nversion=9\r\n") << false
                                 << "There are currently no updates to Shelvana available." << false << "";
    QTest::newRow("available no") << 200 << section("available=no\r\n") << false
                                  << "There are currently no updates to Shelvana available." << false << "";
    // The foreign section says yes, but without a section for this version there is nothing to
    // offer.
    QTest::newRow("no section for this version")
        << 200 << QByteArray("[Other100]\r\navailable=yes\r\n") << false
        << "There are currently no updates to Shelvana available." << false << "";
    // The body would announce a version, so this row shows that the status decides before the
    // content is read.
    QTest::newRow("http error") << 404 << section("available=yes\r\n") << false << kInformationProblem << true << "";
    QTest::newRow("server error") << 500 << QByteArray() << false << kInformationProblem << true << "";
    QTest::newRow("connection closed") << 200 << QByteArray() << true << kInformationProblem << true << "";
}

void TestUpdateCheck::messages()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, closed);
    QFETCH(QString, changes);
    const TestDataDir dir;
    LoopbackServer server;
    server.status = status;
    server.body = body;
    server.mode = closed ? LoopbackServer::Mode::Close : LoopbackServer::Mode::Answer;
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), server.site());
    TupdateForm form(dir.dataDirectory(), {});
    form.show();
    const Shown shown = checkOnce(form);
    // QTEST compares with the named column of the current row, which is why text and red are not
    // fetched above.
    QTEST(shown.text, "text");
    QTEST(shown.red, "red");
    // One column answers for both controls: an empty text means that the list and the download
    // button must be hidden together.
    QCOMPARE(shown.changesVisible, !changes.isEmpty());
    QCOMPARE(shown.downloadVisible, !changes.isEmpty());
    if (!changes.isEmpty())
        QCOMPARE(shown.changes, changes);
    QVERIFY(form.Button_Update->isEnabled());
    // Qt asks once more when the server closes the connection without an answer.
    QCOMPARE(server.requests.size(), closed ? 2 : 1);

    // A check can be repeated, and a failure after a success hides the new version again.
    server.mode = LoopbackServer::Mode::Close;
    const Shown again = checkOnce(form);
    QCOMPARE(again.text, kInformationProblem);
    QVERIFY(!again.changesVisible);
    QVERIFY(!again.downloadVisible);
}

void TestUpdateCheck::requestHeaders()
{
    const TestDataDir dir;
    LoopbackServer server;
    server.body = section("available=no\r\n");
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), server.site() + u'/');
    TupdateForm form(dir.dataDirectory(), {});
    checkOnce(form);
    QCOMPARE(server.requests.size(), 1);
    const QByteArray &request = server.requests.first();
    QVERIFY(request.startsWith("GET /downloads/updates.ini HTTP/1.1\r\n"));
    QCOMPARE(header(request, "Accept"), QStringLiteral("text/xml, text/html, */*"));
    QCOMPARE(header(request, "Referer"), server.site() + u'/');
    QCOMPARE(header(request, "User-Agent"),
             QStringLiteral("Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US; rv:1.9.2) Gecko/20100115 Firefox/3.6"));
    // The downloaded file stays while the window is open.
    QCOMPARE(dir.read(QStringLiteral("updates.ini")), server.body);
}

void TestUpdateCheck::fileMissingAfterTheDownload()
{
    const TestDataDir dir;
    // A folder under the file's name keeps the download from being stored as a file although the
    // server answers well, which brings up the second of the two problem texts.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("updates.ini"))));
    LoopbackServer server;
    server.body = section("available=yes\r\n");
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), server.site());
    TupdateForm form(dir.dataDirectory(), {});
    const Shown shown = checkOnce(form);
    QCOMPARE(shown.text,
             QStringLiteral("There was a problem downloading the updates from the internet.\n\rPlease check "
                            "your internet connection or try again later."));
    QVERIFY(shown.red);
    // Closing the window deletes the downloaded file, but a folder standing in its place must
    // survive that.
    form.reject();
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("updates.ini"))).isDir());
}

void TestUpdateCheck::redirectIsNotFollowed_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("same site") << QByteArray("/downloads/other.ini");
    // SITE stands for the server's address, whose port is known only once the test has its server
    // listening.
    QTest::newRow("absolute") << QByteArray("SITE/downloads/other.ini");
}

void TestUpdateCheck::redirectIsNotFollowed()
{
    QFETCH(QByteArray, location);
    const TestDataDir dir;
    LoopbackServer server;
    // What the redirect points at would announce a new version.
    server.body = section("available=yes\r\nversion=9.9\r\n");
    server.location = location.replace("SITE", server.site().toLatin1());
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), server.site());
    TupdateForm form(dir.dataDirectory(), {});
    form.show();
    const Shown shown = checkOnce(form);
    QCOMPARE(shown.text, kInformationProblem);
    QVERIFY(shown.red);
    QVERIFY(!shown.changesVisible);
    QVERIFY(!shown.downloadVisible);
    // A single request shows that the target was not asked for; the message alone could not tell
    // that from a failed second request.
    QCOMPARE(server.requests.size(), 1);
    // Neither the redirect's own body, "Moved", nor the target's content may end up in the file.
    QCOMPARE(dir.read(QStringLiteral("updates.ini")), QByteArray());
}

void TestUpdateCheck::timeOut()
{
    const TestDataDir dir;
    LoopbackServer server;
    server.mode = LoopbackServer::Mode::Stall;
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), server.site());
    TupdateForm form(dir.dataDirectory(), {});
    // The normal limit is only compared, not waited for. At 60000 ms it would outlast the 20000 ms
    // that checkOnce() waits, so the next line shortens it to 50 ms for this form.
    QCOMPARE(UpdateCheck::kTimeoutMs, 60000);
    form.check().setTimeout(50);
    const Shown shown = checkOnce(form);
    QCOMPARE(shown.text, kInformationProblem);
    QVERIFY(shown.red);
}

void TestUpdateCheck::proxy()
{
    const TestDataDir dir;
    LoopbackServer proxyServer;
    proxyServer.body = section("available=no\r\n");
    // The site's name is never looked up: the request goes to the proxy.
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"),
                     QStringLiteral("http://updates.shelvana.invalid"));
    // The same kind of server can play the proxy, as it answers whatever address it is asked for.
    TupdateForm form(dir.dataDirectory(), {true, QStringLiteral("127.0.0.1"), proxyServer.port()});
    const Shown shown = checkOnce(form);
    QCOMPARE(shown.text, QStringLiteral("There are currently no updates to Shelvana available."));
    QCOMPARE(proxyServer.requests.size(), 1);
    // A client talking to a proxy puts the whole address in the request line instead of the path
    // alone, which proves that the request was meant for the proxy.
    QVERIFY(proxyServer.requests.first().startsWith("GET http://updates.shelvana.invalid/downloads/updates.ini "));
}

void TestUpdateCheck::unreachableProxy()
{
    const TestDataDir dir;
    quint16 closedPort = 0;
    {
        // Listening for a moment yields a port number that was free; the end of the block closes
        // the server again, so the form is given a port this test no longer listens on.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        closedPort = gone.serverPort();
    }
    LoopbackServer site;
    site.body = section("available=yes\r\n");
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), site.site());
    TupdateForm form(dir.dataDirectory(), {true, QStringLiteral("127.0.0.1"), closedPort});
    const Shown shown = checkOnce(form);
    QCOMPARE(shown.text, kInformationProblem);
    // The site is up and offers an update, so an empty list shows that the check does not fall
    // back to a direct connection when the proxy fails.
    QVERIFY(site.requests.isEmpty());
}

void TestUpdateCheck::downloadOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QByteArray>("lines");
    // The address the opener must receive; empty means that it must not be called at all.
    QTest::addColumn<QString>("opened");
    QTest::newRow("http") << QByteArray("url=http://example.com/get\r\n") << "http://example.com/get";
    QTest::newRow("https") << QByteArray("url=https://example.com/get\r\n") << "https://example.com/get";
    // Without a url line the button leads to the product site itself, with a slash at the end.
    QTest::newRow("home page by default") << QByteArray() << "SITE/";
    QTest::newRow("file") << QByteArray("url=file:///etc/passwd\r\n") << "";
    QTest::newRow("program") << QByteArray("url=/usr/bin/xterm\r\n") << "";
    QTest::newRow("script") << QByteArray("url=javascript:alert(1)\r\n") << "";
}

void TestUpdateCheck::downloadOpensOnlyWebAddresses()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, opened);
    const TestDataDir dir;
    LoopbackServer server;
    server.body = section("available=yes\r\n" + lines);
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), server.site());
    TupdateForm form(dir.dataDirectory(), {});
    QList<QUrl> urls;
    // Takes the place of the real opener, so no browser starts and the addresses can be compared.
    // Returning true reports success.
    form.setOpener([&](const QUrl &url) {
        urls.append(url);
        return true;
    });
    form.show();
    // The button is offered for refused addresses too; the rows differ only in what the click
    // does.
    QVERIFY(checkOnce(form).downloadVisible);
    form.Button_Website->click();
    opened.replace(QStringLiteral("SITE"), server.site());
    // Compared straight after the click with no event loop between, so the opener has to be called
    // within the click.
    QCOMPARE(urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
}

void TestUpdateCheck::closeDeletesTheFile()
{
    const TestDataDir dir;
    LoopbackServer server;
    server.body = section("available=no\r\n");
    SettingsFile(dir.dataDirectory().settingsPath())
        .writeString(QStringLiteral("Services"), QStringLiteral("Product Site"), server.site());
    TupdateForm form(dir.dataDirectory(), {});
    form.show();
    checkOnce(form);
    // Shows that the file was there after a check without an update; otherwise its absence after
    // closing would prove nothing.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("updates.ini"))));
    form.Button_Close->click();
    QVERIFY(!form.isVisible());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("updates.ini"))));
}

QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
