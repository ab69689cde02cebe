// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/download.h"
#include "core/update/installer_file.h"
#include "tests/update/scripted_server.h"

#include <QCryptographicHash>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
// Bytes of every value in an order that shows shifted or dropped blocks.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

std::string Chunked(const std::vector<std::string>& chunks) {
    std::string body;
    for (const std::string& chunk : chunks) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx", chunk.size());
        body += std::string(size) + "\r\n" + chunk + "\r\n";
    }
    return body + "0\r\n\r\n";
}

// What the download told the window side.
struct Recorder {
    std::vector<DownloadNotice> notices;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    std::vector<int> pumps;
    std::function<void()> onProgress;
    std::function<void()> onPump;
    bool abort = false;

    DownloadCallbacks callbacks() {
        return {[this](std::int64_t maximum, std::int64_t value) {
                    progress.emplace_back(maximum, value);
                    if (onProgress) onProgress();
                },
                [this](int mode) {
                    pumps.push_back(mode);
                    if (onPump) onPump();
                },
                [this] { return abort; },
                [this](const DownloadNotice& notice) { notices.push_back(notice); }};
    }
};

class DownloadTest : public ::testing::Test {
  protected:
    std::string localPath() const {
        return QDir(folder_.path()).filePath(QStringLiteral("setup.exe")).toStdString();
    }
    bool installerExists() const { return std::filesystem::exists(localPath()); }
    std::string installer() const {
        std::ifstream in(localPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names of everything in the folder: no temporary file may be left behind.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path().toStdString()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    int download(const std::string& host, bool keepAlive = true, const std::string& user = "",
                 const std::string& password = "", const std::string& path = "/files/setup.exe") {
        DownloadRequest request{host, path, keepAlive, user, password, localPath(), sha256_};
        return HttpDownload(request, kept_, recorder_.callbacks(), limits_);
    }
    int downloadFrom(const std::string& reply) {
        ScriptedServer server({{reply}});
        return download(server.host());
    }

    QTemporaryDir folder_;
    std::string sha256_;
    DownloadLimits limits_;
    KeptConnection kept_;
    Recorder recorder_;
};

TEST_F(DownloadTest, AKnownLengthBodyIsStoredByteForByteWithProgress) {
    const std::string body = Pattern(100000);
    ASSERT_EQ(downloadFrom(HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 100000"}, body)), 0);

    EXPECT_EQ(installer(), body);
    EXPECT_TRUE(recorder_.notices.empty());
    ASSERT_GE(recorder_.progress.size(), 2u);
    std::int64_t last = 0;
    for (std::size_t i = 0; i + 1 < recorder_.progress.size(); ++i) {
        EXPECT_EQ(recorder_.progress[i].first, 100000);
        EXPECT_GT(recorder_.progress[i].second, last);
        last = recorder_.progress[i].second;
    }
    EXPECT_LT(last, 100000); // the last block is not counted on the bar; completion sets 100 of 100
    EXPECT_EQ(recorder_.progress.back(), std::make_pair(std::int64_t{100}, std::int64_t{100}));
    ASSERT_FALSE(recorder_.pumps.empty());
    for (int mode : recorder_.pumps)
        EXPECT_EQ(mode, 25);
}

TEST_F(DownloadTest, TheInstallerAppearsUnderItsNameOnlyWhenComplete) {
    std::vector<bool> seenDuringDownload;
    recorder_.onProgress = [&] { seenDuringDownload.push_back(installerExists()); };
    ASSERT_EQ(downloadFrom(HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 70000"}, Pattern(70000))), 0);

    ASSERT_GE(seenDuringDownload.size(), 2u);
    for (bool seen : seenDuringDownload)
        EXPECT_FALSE(seen);
    EXPECT_TRUE(installerExists());
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.exe"});
}

TEST_F(DownloadTest, ChunkedBodiesAreJoined) {
    struct Case {
        const char* name;
        std::string body;
        std::string file;
    };
    const std::string big = Pattern(40000);
    const Case cases[] = {
        {"8000 and 0", "8000\r\n" + Pattern(32768) + "\r\n0\r\n\r\n", Pattern(32768)},
        {"several chunks, one above the block size", Chunked({"abcde", big, "xyz"}), "abcde" + big + "xyz"},
        {"chunk extension", "3;name=value\r\nabc\r\n0\r\n\r\n", "abc"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(downloadFrom(HttpResponse("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, c.body)), 0)
            << c.name;
        EXPECT_EQ(installer().size(), c.file.size()) << c.name;
        EXPECT_EQ(installer(), c.file) << c.name;
    }
    EXPECT_TRUE(recorder_.notices.empty());
}

TEST_F(DownloadTest, WithoutALengthTheBodyRunsUntilTheServerCloses) {
    const std::string body = Pattern(70000);
    ASSERT_EQ(downloadFrom(HttpResponse("HTTP/1.0 200 OK", {"Server: scripted"}, body)), 0);
    EXPECT_EQ(installer(), body);
    EXPECT_TRUE(recorder_.notices.empty());
}

TEST_F(DownloadTest, AnotherStatusIsReturnedAndNotFollowed) {
    const int codes[] = {302, 301, 404, 500};
    for (int code : codes) {
        recorder_.notices.clear();
        const std::string status = std::to_string(code);
        ScriptedServer server(
            {{HttpResponse("HTTP/1.1 " + status + " Elsewhere",
                           {"Location: http://127.0.0.1:1/setup.exe", "Content-Length: 4"}, "gone")}});
        EXPECT_EQ(download(server.host()), code);
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_FALSE(installerExists()) << code;
        ASSERT_EQ(recorder_.notices.size(), 1u);
        EXPECT_EQ(recorder_.notices[0].title.Markup(), "Download Error");
        EXPECT_EQ(recorder_.notices[0].text1.Markup(),
                  "Unable to access update file, response = " + status + ".{f10}");
        EXPECT_TRUE(recorder_.notices[0].buttons.empty());
    }
}

TEST_F(DownloadTest, AStatusLineWithoutACodeIsNoSuccess) {
    EXPECT_EQ(downloadFrom("SMTP ready\r\n\r\n"), kDownloadAbandoned);
    ASSERT_EQ(recorder_.notices.size(), 1u);
    EXPECT_EQ(recorder_.notices[0].text1.Markup(), "Unable to access update file, response = .{f10}");
    EXPECT_FALSE(installerExists());
}

TEST_F(DownloadTest, ABrokenBodyFailsAndLeavesAnEarlierFileAsItWas) {
    struct Case {
        const char* name;
        std::string reply;
        int errorNumber;
    };
    const std::string chunked = HttpResponse("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "");
    const Case cases[] = {
        {"closed before the announced length",
         HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 100000"}, Pattern(5000)),
         kDownloadErrorEndedEarly},
        {"closed inside a chunk", chunked + "8000\r\n" + Pattern(1000), kDownloadErrorEndedEarly},
        {"closed before the last chunk", chunked + "3\r\nabc\r\n", kDownloadErrorEndedEarly},
        {"malformed chunk-size line", chunked + "zz\r\nabc\r\n0\r\n\r\n", kDownloadErrorMalformed},
        {"chunk size of nine digits", chunked + "000000003\r\nabc\r\n0\r\n\r\n", kDownloadErrorMalformed},
        {"chunk not ended by a line end", chunked + "3\r\nabcXY0\r\n\r\n", kDownloadErrorMalformed},
        {"header cut off", "HTTP/1.1 200 OK\r\nContent-Le", kDownloadErrorEndedEarly},
        {"header without end", "HTTP/1.1 200 OK\r\n" + std::string(70000, 'x'), kDownloadErrorMalformed},
        {"header lines without end", "HTTP/1.1 200 OK\r\n" + Repeated("X-Filler: 0123456789\r\n", 4000),
         kDownloadErrorMalformed},
    };
    for (const auto& c : cases) {
        recorder_.notices.clear();
        std::ofstream(localPath()) << "left from an earlier attempt";
        EXPECT_EQ(downloadFrom(c.reply), kDownloadAbandoned) << c.name;
        EXPECT_EQ(installer(), "left from an earlier attempt") << c.name;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.exe"}) << c.name;
        ASSERT_EQ(recorder_.notices.size(), 1u) << c.name;
        EXPECT_EQ(recorder_.notices[0].title.Markup(), "Download Error");
        EXPECT_EQ(recorder_.notices[0].text2.Markup(),
                  DownloadErrorText(c.errorNumber) + " (Error " + std::to_string(c.errorNumber) + "){f10}")
            << c.name;
    }
}

TEST_F(DownloadTest, AServerThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
    ScriptedServer server({{"", false, true}});
    EXPECT_EQ(download(server.host()), kDownloadAbandoned);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(installerExists());
    ASSERT_EQ(recorder_.notices.size(), 1u);
    EXPECT_NE(recorder_.notices[0].text2.Markup().find("(Error 3)"), std::string::npos)
        << recorder_.notices[0].text2.Markup();
}

TEST_F(DownloadTest, AServerThatStallsInTheMiddleOfTheBodyIsGivenUpAfterTheTimeLimit) {
    ScriptedServer server(
        {{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 1000"}, "MZ only part of it"), true}});
    EXPECT_EQ(download(server.host()), kDownloadAbandoned);
    EXPECT_FALSE(installerExists());
    EXPECT_TRUE(folderEntries().empty()) << "no partial file is left behind";
    ASSERT_EQ(recorder_.notices.size(), 1u);
    EXPECT_NE(recorder_.notices[0].text2.Markup().find("(Error 3)"), std::string::npos)
        << recorder_.notices[0].text2.Markup();
}

TEST_F(DownloadTest, ACancelStopsAfterTheCurrentBlockWithoutANotice) {
    int blocks = 0;
    recorder_.onProgress = [&] { recorder_.abort = ++blocks >= 1; };
    EXPECT_EQ(downloadFrom(HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 200000"}, Pattern(200000))),
              kDownloadAbandoned);
    EXPECT_EQ(blocks, 1);
    EXPECT_FALSE(installerExists());
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_TRUE(recorder_.notices.empty());
}

TEST_F(DownloadTest, TheRequestLinesArriveInOrder) {
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        std::optional<std::string> authorization;
    };
    const Case cases[] = {
        {"with user and password", "Aladdin", "open sesame",
         "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        {"with a user only", "Aladdin", "", std::nullopt},
        {"anonymous", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        ScriptedServer server({{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 2"}, "ok")}});
        ASSERT_EQ(download(server.host(), true, c.user, c.password, "  /files/setup.exe "), 0) << c.name;
        std::vector<std::string> lines = {
            "GET /files/setup.exe HTTP/1.0",
            "Host: " + server.host(),
            "Referer: http://" + server.host(),
            "User-Agent: " + std::string(kDownloadUserAgent),
            "Accept: */*",
            "Accept-Language: de-de,de;q=0.8,en-us;q=0.5,en;q=0.3",
            "Keep-Alive: 300",
            "Connection: keep-alive",
        };
        if (c.authorization) lines.push_back(*c.authorization);
        std::string expected;
        for (const std::string& line : lines)
            expected += line + "\r\n";
        expected += "\r\n";
        ASSERT_EQ(server.requests().size(), 1u) << c.name;
        EXPECT_EQ(server.requests()[0], expected) << c.name;
    }
}

TEST_F(DownloadTest, AKeepAliveAnswerIsRememberedForTheNextRequest) {
    ScriptedServer server(
        {{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 1", "Connection: Keep-Alive"}, "a"), true},
         {HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 1", "Connection: close"}, "b")}});
    ASSERT_EQ(download(server.host(), true), 0);
    EXPECT_EQ(kept_.host, server.host());
    EXPECT_EQ(kept_.connectionValue, "keep-alive");
    EXPECT_TRUE(kept_.socket.isOpen()); // left open, as the server asked

    ASSERT_EQ(download(server.host(), false), 0);
    ASSERT_EQ(server.requests().size(), 2u);
    const std::string second = server.requests()[1];
    EXPECT_NE(second.find("\r\nConnection: close\r\n"), std::string::npos) << second;
    EXPECT_EQ(second.find("Keep-Alive"), std::string::npos) << second;
    EXPECT_EQ(kept_.connectionValue, "close");
    EXPECT_FALSE(kept_.socket.isOpen());
    EXPECT_EQ(installer(), "b");
}

TEST_F(DownloadTest, AKeepAliveDownloadFromAnotherHostForgetsTheKeptConnection) {
    ScriptedServer server({{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 1"}, "a")}});
    kept_.host = "www.example.test";
    kept_.connectionValue = "keep-alive";
    // The other host refuses; the kept connection is forgotten before the connection is tried.
    EXPECT_EQ(download("127.0.0.1:" + std::to_string(ClosedLoopbackPort()), true), kDownloadAbandoned);
    EXPECT_EQ(kept_.host, "");
    EXPECT_EQ(kept_.connectionValue, "");

    ASSERT_EQ(download(server.host(), false), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].find("Connection:"), std::string::npos) << server.requests()[0];
}

TEST_F(DownloadTest, ConnectionFailuresAreToldAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string host;
        std::string path;
        DownloadNotice notice;
    };
    const std::string refused = "127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    const Case cases[] = {
        {"refused", refused, "/setup.exe", DownloadErrorNotice(kDownloadErrorRefused)},
        {"no host",
         "",
         "/setup.exe",
         {"Download Error", "Unable to find web host \"\".{f10,t4}", "The update is unable to continue.{f7}",
          "&OK{G,f7}", "ZD"}},
        {"port out of range",
         "127.0.0.1:99999",
         "/setup.exe",
         {"Download Error", "Unable to find web host \"127.0.0.1:99999\".{f10,t4}",
          "The update is unable to continue.{f7}", "&OK{G,f7}", "ZD"}},
        {"line break in the path", refused, "/setup.exe HTTP/1.0\r\nX-Injected: 1",
         DownloadErrorNotice(kDownloadErrorAddress)},
    };
    for (const auto& c : cases) {
        recorder_.notices.clear();
        EXPECT_EQ(download(c.host, true, "", "", c.path), kDownloadAbandoned) << c.name;
        EXPECT_FALSE(installerExists()) << c.name;
        ASSERT_EQ(recorder_.notices.size(), 1u) << c.name;
        const DownloadNotice& shown = recorder_.notices[0];
        EXPECT_EQ(shown.title, c.notice.title) << c.name;
        EXPECT_EQ(shown.text1, c.notice.text1) << c.name;
        EXPECT_EQ(shown.text2, c.notice.text2) << c.name;
        EXPECT_EQ(shown.buttons, c.notice.buttons) << c.name;
        EXPECT_EQ(shown.parentForm, c.notice.parentForm) << c.name;
    }
    EXPECT_EQ(DownloadErrorNotice(kDownloadErrorRefused).text1.Markup(),
              "The file request has generated an error:{f6}");
    EXPECT_EQ(DownloadErrorNotice(kDownloadErrorRefused).text2.Markup(),
              "The web host refused the connection (Error 1){f10}");
}

std::string Sha256Of(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

TEST_F(DownloadTest, TheFileReplacesAnEarlierOneOnlyWithTheNamedDigest) {
    const std::string body = Pattern(50000);
    const std::string reply = HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 50000"}, body);
    std::ofstream(localPath()) << "earlier installer";
    sha256_ = Sha256Of("something else");
    EXPECT_EQ(downloadFrom(reply), kDownloadAbandoned);
    EXPECT_EQ(installer(), "earlier installer");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.exe"});
    ASSERT_EQ(recorder_.notices.size(), 1u);
    EXPECT_EQ(recorder_.notices[0].text2.Markup(),
              DownloadErrorText(kDownloadErrorDigest) + " (Error 11){f10}");

    sha256_ = Sha256Of(body);
    EXPECT_EQ(downloadFrom(reply), 0);
    EXPECT_EQ(installer(), body);
}

// Faults of the server that must end in a failure, never in a file taken as complete, and within
// the limits whatever the server does.
TEST_F(DownloadTest, ResetsDeadlinesAndSizeLimitsFailTheDownload) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        int errorNumber;
        int totalLimitMs = 60000; // the size limit ends an endless body long before this
    };
    limits_.maxBytes = 100000;
    const std::string head = HttpResponse("HTTP/1.0 200 OK", {"Server: scripted"}, "");
    const std::string chunked = HttpResponse("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "");
    const Case cases[] = {
        {"reset in a body without a length",
         {head + Pattern(5000), false, false, true},
         kDownloadErrorEndedEarly},
        {"reset in a known length",
         {HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 9000"}, Pattern(5000)), false, false, true},
         kDownloadErrorEndedEarly},
        {"one byte at a time past the deadline",
         {HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 100"}, Pattern(100)), false, false, false, 100},
         kDownloadErrorTooLong,
         1500},
        {"an announced length over the limit",
         {HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 100001"}, "x")},
         kDownloadErrorTooLarge},
        {"an endless chunked stream",
         {chunked, false, false, false, 0, "400\r\n" + std::string(1024, 'z') + "\r\n"},
         kDownloadErrorTooLarge},
        {"an endless body without a length",
         {head, false, false, false, 0, std::string(4096, 'y')},
         kDownloadErrorTooLarge},
        {"an endless stream of tiny chunks",
         {chunked, false, false, false, 0, Repeated("0001\r\nz\r\n", 2000)},
         kDownloadErrorTooLarge},
    };
    for (const auto& c : cases) {
        recorder_.notices.clear();
        std::ofstream(localPath()) << "earlier installer";
        limits_.totalLimitMs = c.totalLimitMs;
        ScriptedServer server({c.reply});
        EXPECT_EQ(download(server.host()), kDownloadAbandoned) << c.name;
        EXPECT_EQ(installer(), "earlier installer") << c.name;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.exe"}) << c.name;
        ASSERT_EQ(recorder_.notices.size(), 1u) << c.name;
        EXPECT_EQ(recorder_.notices[0].text2.Markup(),
                  DownloadErrorText(c.errorNumber) + " (Error " + std::to_string(c.errorNumber) + "){f10}")
            << c.name;
    }
}

// The event pump runs while the download waits in every phase, and a cancel there stops it at
// once: each of these servers would hold the download for minutes.
TEST_F(DownloadTest, ACancelIsHonouredWhileWaitingInEveryPhase) {
    struct Case {
        const char* name;
        ScriptedReply reply;
    };
    const std::string chunked = HttpResponse("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "");
    const Case cases[] = {
        {"no answer at all", {"", false, true}},
        {"a header one byte at a time",
         {HttpResponse("HTTP/1.1 200 OK", {"X-Slow: " + std::string(3000, 'a')}, ""), false, false, false,
          20}},
        {"a body one byte at a time",
         {HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 3000"}, Pattern(3000)), false, false, false, 20}},
        {"an endless stream of tiny chunks", {chunked, false, false, false, 0, "1\r\nz\r\n"}},
    };
    for (const auto& c : cases) {
        recorder_ = Recorder{};
        int pumps = 0;
        recorder_.onPump = [&] { recorder_.abort = ++pumps >= 3; };
        std::ofstream(localPath()) << "earlier installer";
        ScriptedServer server({c.reply});
        EXPECT_EQ(download(server.host()), kDownloadAbandoned) << c.name;
        EXPECT_EQ(pumps, 3) << c.name << ": stopped at the first look after the cancel";
        EXPECT_TRUE(recorder_.notices.empty()) << c.name;
        EXPECT_EQ(installer(), "earlier installer") << c.name;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"setup.exe"}) << c.name;
    }
}

TEST_F(DownloadTest, ALinkOrFolderWhereTheFileGoesIsNeverWrittenThrough) {
    const std::string outside = QDir(folder_.path()).filePath(QStringLiteral("outside.txt")).toStdString();
    std::ofstream(outside) << "the user's file";
    std::filesystem::create_symlink(outside, localPath());
    ScriptedServer server({{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 2"}, "MZ")}});
    EXPECT_EQ(download(server.host()), kDownloadAbandoned);
    EXPECT_TRUE(server.requests().empty());
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's file");
    EXPECT_TRUE(std::filesystem::is_symlink(localPath()));
    ASSERT_EQ(recorder_.notices.size(), 1u);
    EXPECT_EQ(recorder_.notices[0].text2.Markup(),
              DownloadErrorText(kDownloadErrorFileName) + " (Error 7){f10}");
}

std::string ContentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary file of a download going on, or empty.
std::string TemporaryFileIn(const QTemporaryDir& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
        if (entry.path().filename().string().starts_with(kInstallerTemporaryPrefix))
            return entry.path().string();
    return {};
}

// While the server trickles its answer, someone with write access to the data folder puts links
// where the download writes. Whatever they point at stays as it was; the installer's name never ends
// up as a link.
TEST_F(DownloadTest, LinksPlantedDuringAStalledDownloadAreNeverWrittenThrough) {
    enum class Plant { AtTheInstallersName, InPlaceOfTheTemporaryFile };
    struct Case {
        const char* name;
        Plant plant;
        int result;
    };
    const Case cases[] = {
        // Before the header arrives: a writer that looked for links only before the request would
        // now follow this one.
        {"a link at the installer's name", Plant::AtTheInstallersName, 0},
        // In the middle of the body.
        {"a link in place of the temporary file", Plant::InPlaceOfTheTemporaryFile, kDownloadAbandoned},
    };
    const std::string body = Pattern(60);
    for (const auto& c : cases) {
        recorder_ = Recorder{};
        std::filesystem::remove(localPath());
        QTemporaryDir outside;
        const std::string victim = QDir(outside.path()).filePath(QStringLiteral("victim")).toStdString();
        std::ofstream(victim) << "the user's file";
        bool planted = false;
        std::string temporary;
        auto plant = [&] {
            if (planted) return;
            if (c.plant == Plant::AtTheInstallersName) {
                std::filesystem::create_symlink(victim, localPath());
                planted = true;
            } else if (!recorder_.progress.empty() && !(temporary = TemporaryFileIn(folder_)).empty()) {
                std::filesystem::remove(temporary);
                std::filesystem::create_symlink(victim, temporary);
                planted = true;
            }
        };
        recorder_.onPump = plant;
        ScriptedServer server(
            {{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 60", "X-Pad: " + std::string(30, 'p')}, body),
              false, false, false, 5}});
        EXPECT_EQ(download(server.host()), c.result) << c.name;
        ASSERT_TRUE(planted) << c.name;
        EXPECT_EQ(ContentsOf(victim), "the user's file") << c.name;
        EXPECT_FALSE(std::filesystem::is_symlink(localPath())) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(installer(), body) << c.name;
            EXPECT_TRUE(recorder_.notices.empty()) << c.name;
        } else {
            EXPECT_FALSE(installerExists()) << c.name;
            ASSERT_EQ(recorder_.notices.size(), 1u) << c.name;
            EXPECT_EQ(recorder_.notices[0].text2.Markup(),
                      DownloadErrorText(kDownloadErrorWrite) + " (Error 6){f10}")
                << c.name;
            // The planted link is not ours to remove, and its file is not ours to delete.
            EXPECT_TRUE(std::filesystem::is_symlink(temporary)) << c.name;
        }
    }
}

// A file that could not be written is known before the server is asked for anything.
TEST_F(DownloadTest, AnInstallerThatCannotBeWrittenIsRefusedBeforeTheRequest) {
    struct Case {
        const char* name;
        std::string localPath;
        int errorNumber;
    };
    const QDir folder(folder_.path());
    // 250 accented letters take 500 bytes as a file name: longer than any file system takes.
    std::string accented;
    for (int i = 0; i < 250; ++i)
        accented += "\xC3\xA9"; // é in UTF-8, as the file system names it
    const std::string readOnly = folder.filePath(QStringLiteral("read-only.deb")).toStdString();
    std::ofstream(readOnly) << "kept";
    ::chmod(readOnly.c_str(), 0444);
    const Case cases[] = {
        {"a name longer than the file system takes", folder.path().toStdString() + "/" + accented + ".deb",
         kDownloadErrorFileName},
        {"256 plain letters", folder.path().toStdString() + "/" + std::string(252, 'a') + ".deb",
         kDownloadErrorFileName},
        {"a folder that is not there", folder.filePath(QStringLiteral("gone/setup.deb")).toStdString(),
         kDownloadErrorWrite},
        {"a file nobody may write", readOnly, kDownloadErrorWrite},
    };
    for (const auto& c : cases) {
        recorder_ = Recorder{};
        ScriptedServer server({{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 2"}, "MZ")}});
        DownloadRequest request{server.host(), "/setup.deb", true, "", "", c.localPath, ""};
        EXPECT_EQ(HttpDownload(request, kept_, recorder_.callbacks(), limits_), kDownloadAbandoned) << c.name;
        EXPECT_TRUE(server.requests().empty()) << c.name;
        ASSERT_EQ(recorder_.notices.size(), 1u) << c.name;
        EXPECT_EQ(recorder_.notices[0].text2.Markup(),
                  DownloadErrorText(c.errorNumber) + " (Error " + std::to_string(c.errorNumber) + "){f10}")
            << c.name;
        EXPECT_EQ(TemporaryFileIn(folder_), "") << c.name;
    }
    EXPECT_EQ(ContentsOf(readOnly), "kept");
    // The longest name that fits is still taken.
    recorder_ = Recorder{};
    ScriptedServer server({{HttpResponse("HTTP/1.1 200 OK", {"Content-Length: 2"}, "MZ")}});
    const std::string longest = folder.path().toStdString() + "/" + std::string(251, 'a') + ".deb";
    DownloadRequest request{server.host(), "/setup.deb", true, "", "", longest, ""};
    EXPECT_EQ(HttpDownload(request, kept_, recorder_.callbacks(), limits_), 0);
    EXPECT_EQ(ContentsOf(longest), "MZ");
}

void SetWrittenAt(const std::string& path, const QDateTime& when) {
    const timeval times[2] = {{static_cast<time_t>(when.toSecsSinceEpoch()), 0},
                              {static_cast<time_t>(when.toSecsSinceEpoch()), 0}};
    ::lutimes(path.c_str(), times);
}

// What a crash in the middle of a download leaves goes at the next start; nothing else does.
TEST(LeftInstallerFiles, OnlyOurOwnOlderDownloadFilesAreRemoved) {
    QTemporaryDir data;
    QTemporaryDir outside;
    const QDir folder(data.path());
    const QDateTime started = QDateTime::currentDateTime();
    const QDateTime earlier = started.addSecs(-3600);
    auto file = [&](const char* name, const QDateTime& when) {
        const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
        std::ofstream(path) << "bytes";
        SetWrittenAt(path, when);
        return path;
    };
    const std::string left = file(".quillmark-installer.Ab3dE9", earlier);
    const std::string going = file(".quillmark-installer.Zz0000", started.addSecs(5));
    const std::string shorter = file(".quillmark-installer.Ab3dE", earlier);
    const std::string installer = file("quillmark_3.1.0_amd64.deb", earlier);
    const std::string settings = file(".QMK.ini.Ab3dE9", earlier);
    const std::string target = QDir(outside.path()).filePath(QStringLiteral("kept")).toStdString();
    std::ofstream(target) << "kept";
    SetWrittenAt(target, earlier);
    const std::string link = folder.filePath(QStringLiteral(".quillmark-installer.LnK456")).toStdString();
    std::filesystem::create_symlink(target, link);
    SetWrittenAt(link, earlier);
    const std::string subfolder =
        folder.filePath(QStringLiteral(".quillmark-installer.Dir456")).toStdString();
    std::filesystem::create_directory(subfolder);

    EXPECT_EQ(RemoveLeftInstallerFiles(data.path(), started), 1);
    EXPECT_FALSE(std::filesystem::exists(left));
    for (const std::string& kept : {going, shorter, installer, settings, subfolder})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ContentsOf(target), "kept");
}

TEST(DownloadNotices, ServerTextNeverActsAsMarkup) {
    const DownloadNotice status = ErrorStatusNotice("403{f20}|Your licence has expired");
    EXPECT_EQ(status.text1.Markup().find_first_of("{}|"), status.text1.Markup().rfind("{f10}"));
    EXPECT_EQ(status.text1.Markup(), "Unable to access update file, response = 403(f20)/Your....{f10}");
    const DownloadNotice host = UnreachableHostNotice("evil{f4}|host" + std::string(5000, 'h'));
    EXPECT_EQ(host.text1.Markup().find('|'), std::string::npos);
    EXPECT_LT(host.text1.Markup().size(), 120u);
    EXPECT_TRUE(host.text1.Markup().starts_with("Unable to find web host \"evil(f4)/hosthhh"));
}
} // namespace
