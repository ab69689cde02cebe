// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/http_protocol.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
const std::vector<std::string> kCommonLines = {
    "GET /files/setup.exe HTTP/1.0",
    "Host: www.example.test",
    "Referer: http://www.example.test",
    "User-Agent: " + std::string(kDownloadUserAgent),
    "Accept: */*",
    "Accept-Language: de-de,de;q=0.8,en-us;q=0.5,en;q=0.3",
};

std::vector<std::string> CommonLinesAnd(const std::vector<std::string>& more) {
    std::vector<std::string> lines = kCommonLines;
    lines.insert(lines.end(), more.begin(), more.end());
    lines.emplace_back();
    return lines;
}

TEST(RequestLines, KeepAliveCloseAndAuthorizationLinesFollowTheCommonOnes) {
    struct Case {
        const char* name;
        bool keepAlive;
        const char* remembered;
        const char* user;
        const char* password;
        std::vector<std::string> extra;
    };
    const Case cases[] = {
        {"keep-alive", true, "", "", "", {"Keep-Alive: 300", "Connection: keep-alive"}},
        {"keep-alive after keep-alive",
         true,
         "keep-alive",
         "",
         "",
         {"Keep-Alive: 300", "Connection: keep-alive"}},
        {"no keep-alive after keep-alive", false, "keep-alive", "", "", {"Connection: close"}},
        {"no keep-alive after close", false, "close", "", "", {}},
        {"no keep-alive, nothing remembered", false, "", "", "", {}},
        {"user and password",
         true,
         "",
         "Aladdin",
         "open sesame",
         {"Keep-Alive: 300", "Connection: keep-alive", "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="}},
        {"close and authorization",
         false,
         "keep-alive",
         "u",
         "p",
         {"Connection: close", "Authorization: Basic dTpw"}},
        {"user without password", false, "", "Aladdin", "", {}},
        {"password without user", false, "", "", "open sesame", {}},
    };
    for (const auto& c : cases) {
        DownloadRequest request{
            "www.example.test", " /files/setup.exe  ", c.keepAlive, c.user, c.password, "", ""};
        EXPECT_EQ(RequestLines(request, c.remembered), CommonLinesAnd(c.extra)) << c.name;
    }
}

TEST(RequestLines, EveryLineEndsWithCarriageReturnAndLineFeed) {
    EXPECT_EQ(RequestText({"GET / HTTP/1.0", "Host: h", ""}), "GET / HTTP/1.0\r\nHost: h\r\n\r\n");
}

TEST(ResponseHeader, StatusCodingLengthAndConnectionAreTakenFromTheirLines) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        ResponseHeader expected;
    };
    const Case cases[] = {
        {"all fields, any case",
         {"HTTP/1.1 200 OK", "Content-Length: 1234", "Transfer-Encoding:  Chunked ",
          "CONNECTION: Keep-Alive"},
         {"200", "chunked", 1234, "keep-alive"}},
        {"redirect",
         {"HTTP/1.0 302 Found", "Location: http://elsewhere.test/"},
         {"302", "", 0, std::nullopt}},
        {"status line must start with HTTP", {"http/1.1 200 OK"}, {"", "", 0, std::nullopt}},
        {"status without reason", {"HTTP/1.1 404"}, {"404", "", 0, std::nullopt}},
        {"no blank after the colon", {"Content-Length:77", "connection:close"}, {"", "", 77, "close"}},
        {"length is a leading number", {"Content-Length: 12 bytes"}, {"", "", 12, std::nullopt}},
        {"similar names are other fields", {"X-Content-Length: 5", "Proxy-Connection: keep-alive"}, {}},
        {"later lines win", {"Content-Length: 5", "Content-Length: 9"}, {"", "", 9, std::nullopt}},
    };
    for (const auto& c : cases) {
        ResponseHeader header;
        for (const std::string& line : c.lines)
            ReadHeaderLine(line, header);
        EXPECT_EQ(header.status, c.expected.status) << c.name;
        EXPECT_EQ(header.transferCoding, c.expected.transferCoding) << c.name;
        EXPECT_EQ(header.contentLength, c.expected.contentLength) << c.name;
        EXPECT_EQ(header.connection, c.expected.connection) << c.name;
    }
}

TEST(ResponseHeader, AnEmptyLineOrOneBlankEndsTheHeader) {
    EXPECT_TRUE(IsHeaderEnd(""));
    EXPECT_TRUE(IsHeaderEnd(" "));
    EXPECT_FALSE(IsHeaderEnd("  "));
    EXPECT_FALSE(IsHeaderEnd("Server: test"));
    EXPECT_EQ(WithoutLineEnd("Server: test\r\n"), "Server: test");
    EXPECT_EQ(WithoutLineEnd("Server: test\n"), "Server: test");
    EXPECT_EQ(WithoutLineEnd("\r\n"), "");
}

TEST(ChunkSizeLine, HexadecimalSizesUpToEightDigits) {
    struct Case {
        const char* line;
        std::optional<std::uint32_t> size;
    };
    const Case cases[] = {
        {"8000\r\n", 32768},
        {"0\r\n", 0},
        {"1a\r\n", 26},
        {"1A;name=value\r\n", 26},
        {"10 \r\n", 16},
        {"8000\n", 32768},
        {"FFFFFFFF\r\n", 0xFFFFFFFFu},
        {"00008000\r\n", 32768},
        {"100000000\r\n", std::nullopt},
        {"000008000\r\n", std::nullopt},
        {"zz\r\n", std::nullopt},
        {"-1\r\n", std::nullopt},
        {"\r\n", std::nullopt},
        {";ext\r\n", std::nullopt},
        {"8000", std::nullopt},
        {"8000\r", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChunkSize(c.line), c.size) << c.line;
}
} // namespace
