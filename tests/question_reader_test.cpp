// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The reader of question files and spreadsheets, and its report: one set
// written in every encoding and spreadsheet dialect reads the same; broken
// files give the problems a teacher needs, with their lines.

#include "quiz/question_bank.h"
#include "quiz/question_checks.h"
#include "quiz/question_report.h"
#include "quiz/question_set.h"
#include "quiz/text_encoding.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quiz::Severity;

// ---- Writing one set in many ways ------------------------------------------

// Joined by appending (GCC 12 warns falsely on a literal + a string).
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view p : parts)
        out.append(p);
    return out;
}
std::u16string Cat(std::initializer_list<std::u16string_view> parts) {
    std::u16string out;
    for (const std::u16string_view p : parts)
        out.append(p);
    return out;
}

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (const char16_t u : text)
        quiz::AppendUtf8(out, u);
    return out;
}

std::string Cp1251(const std::u16string& text) {
    std::string out;
    for (const char16_t u : text)
        out += quiz::ToWindows1251(u);
    return out;
}

std::string Utf16(const std::u16string& text, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t u : text) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += little ? lo : hi;
        out += little ? hi : lo;
    }
    return out;
}

std::u16string Digit(int r) {
    return std::u16string(1, u'0' + r);
}

// Fifteen questions, one a level, the right answer at 1 + level % 4.
struct Question {
    std::u16string text, answers[4];
    int right;
};
std::vector<Question> FifteenQuestions() {
    std::vector<Question> out;
    for (int l = 1; l <= 15; ++l) {
        const std::u16string n = l < 10
                                     ? std::u16string(1, u'0' + l)
                                     : std::u16string{u'1', static_cast<char16_t>(u'0' + l - 10)};
        out.push_back({Cat({u"Вопрос номер ", n, u", ёлки?"}),
                       {u"Ответ А", u"Б", u"«В»", Cat({u"Г ", n})},
                       1 + l % 4});
    }
    return out;
}

std::u16string Underscored(std::u16string s) {
    for (char16_t& c : s)
        c = c == u' ' ? u'_' : c;
    return s;
}

std::u16string QuestionFile(const char16_t* lineEnd) {
    std::u16string out;
    int level = 0;
    for (const Question& q : FifteenQuestions()) {
        const char16_t tag = static_cast<char16_t>(u'a' + level++);
        out += Cat({u"[", std::u16string_view(&tag, 1), lineEnd, Underscored(q.text)});
        for (const std::u16string& a : q.answers)
            out += Cat({u" ", Underscored(a)});
        out += Cat({u"  ", Digit(q.right), lineEnd});
    }
    return out;
}

// A spreadsheet's rows, in reverse order; `right` writes the right answer.
std::u16string Spreadsheet(char16_t sep, bool headings, bool quoteAll,
                           std::u16string (*right)(int)) {
    std::u16string out;
    if (headings)
        for (const char16_t* heading : {u"Уровень", u"Вопрос", u"A", u"B", u"C", u"D"})
            out += Cat({heading, std::u16string_view(&sep, 1)});
    if (headings)
        out += u"Верный\r\n";
    const auto cell = [&](const std::u16string& s) {
        std::u16string quoted = u"\"";
        for (const char16_t c : s)
            quoted += c == u'"' ? std::u16string(u"\"\"") : std::u16string(1, c);
        quoted += u'"';
        return quoteAll || s.find(sep) != std::u16string::npos ? quoted : s;
    };
    const std::vector<Question> qs = FifteenQuestions();
    for (int l = 15; l >= 1; --l) {
        const Question& q = qs[static_cast<size_t>(l - 1)];
        std::u16string level = l < 10 ? std::u16string(1, u'0' + l)
                                      : std::u16string{u'1', static_cast<char16_t>(u'0' + l - 10)};
        const std::u16string_view separator(&sep, 1);
        out += Cat({cell(level), separator, cell(q.text)});
        for (const std::u16string& a : q.answers)
            out += Cat({separator, cell(a)});
        out += Cat({separator, cell(right(q.right)), u"\r\n"});
        if (l == 8)
            out += std::u16string(6, sep) + u"\r\n"; // an empty row
    }
    return out;
}

std::u16string Latin(int r) {
    return std::u16string(1, u'A' + r - 1);
}
std::u16string LatinSmall(int r) {
    return std::u16string(1, u'a' + r - 1);
}
std::u16string Cyrillic(int r) {
    return std::u16string(1, u"АБВГ"[r - 1]);
}
std::u16string CyrillicSmall(int r) {
    return std::u16string(1, u"абвг"[r - 1]);
}

std::unique_ptr<quiz::QuestionBank> BankOf(const quiz::QuestionSet& set) {
    auto bank = std::make_unique<quiz::QuestionBank>();
    bank->loadFromSet(set);
    return bank;
}

TEST(QuestionReader, EveryEncodingAndSpreadsheetDialectReadsTheSameSet) {
    struct Case {
        const char* name;
        std::string bytes;
        quiz::SetFormat format;
    };
    const std::u16string file = QuestionFile(u"\n");
    const Case cases[] = {
        {"question file, Windows-1251", Cp1251(file), quiz::SetFormat::QuestionFile},
        {"question file, UTF-8", Utf8(file), quiz::SetFormat::QuestionFile},
        {"question file, UTF-8 with a mark, CRLF",
         Cat({"\xEF\xBB\xBF", Utf8(QuestionFile(u"\r\n"))}), quiz::SetFormat::QuestionFile},
        {"question file, UTF-16LE", Utf16(file, true), quiz::SetFormat::QuestionFile},
        {"question file, UTF-16BE", Utf16(file, false), quiz::SetFormat::QuestionFile},
        {"CSV comma, quoted where needed, UTF-8 with a mark",
         Cat({"\xEF\xBB\xBF", Utf8(Spreadsheet(u',', true, false, Digit))}),
         quiz::SetFormat::Spreadsheet},
        {"CSV semicolon, every field quoted, UTF-8", Utf8(Spreadsheet(u';', true, true, Latin)),
         quiz::SetFormat::Spreadsheet},
        {"CSV semicolon, Windows-1251, Cyrillic letters",
         Cp1251(Spreadsheet(u';', true, false, Cyrillic)), quiz::SetFormat::Spreadsheet},
        {"TSV, no headings, small Latin letters",
         Utf8(Spreadsheet(u'\t', false, false, LatinSmall)), quiz::SetFormat::Spreadsheet},
        {"TSV, UTF-16LE (Excel's \"Unicode text\"), small Cyrillic",
         Utf16(Spreadsheet(u'\t', true, false, CyrillicSmall), true), quiz::SetFormat::Spreadsheet},
    };
    const auto expected = BankOf(quiz::ReadQuestionSet(Cp1251(file)));
    ASSERT_EQ(expected->firstEmptyLevel(), 0);
    EXPECT_STREQ(expected->levels[1].questionText[0], Cp1251(u"Вопрос_номер_1,_ёлки?").c_str());
    EXPECT_STREQ(expected->levels[1].answerText[0][0], Cp1251(u"Ответ_А").c_str());
    EXPECT_EQ(expected->levels[1].rightAnswer[0], 2);
    for (const Case& c : cases) {
        const quiz::QuestionSet set = quiz::ReadQuestionSet(c.bytes);
        EXPECT_EQ(set.format, c.format) << c.name;
        EXPECT_TRUE(set.problems.empty()) << c.name << "\n" << quiz::FormatReport(set, "set");
        const auto bank = BankOf(set);
        for (int l = 1; l <= 15; ++l) {
            const quiz::QuestionLevel &got = bank->levels[l], &want = expected->levels[l];
            ASSERT_EQ(got.questionCount, 1) << c.name << " level " << l;
            EXPECT_STREQ(got.questionText[0], want.questionText[0]) << c.name;
            for (int a = 0; a < 4; ++a)
                EXPECT_STREQ(got.answerText[0][a], want.answerText[0][a]) << c.name;
            EXPECT_EQ(got.rightAnswer[0], want.rightAnswer[0]) << c.name << " level " << l;
        }
    }
}

TEST(QuestionReader, ASpreadsheetWrittenAsAQuestionFileReadsTheSame) {
    const quiz::QuestionSet sheet =
        quiz::ReadQuestionSet(Utf8(Spreadsheet(u';', true, true, Latin)));
    const std::string file = quiz::QuestionFileUtf8(sheet);
    EXPECT_EQ(file.substr(0, 4), "[1]\n");
    const quiz::QuestionSet again = quiz::ReadQuestionSet(file);
    EXPECT_TRUE(again.problems.empty()) << quiz::FormatReport(again, "again");
    const auto a = BankOf(sheet), b = BankOf(again);
    for (int l = 1; l <= 15; ++l) {
        ASSERT_EQ(b->levels[l].questionCount, 1);
        EXPECT_STREQ(a->levels[l].questionText[0], b->levels[l].questionText[0]);
        EXPECT_STREQ(a->levels[l].answerText[0][3], b->levels[l].answerText[0][3]);
        EXPECT_EQ(a->levels[l].rightAnswer[0], b->levels[l].rightAnswer[0]);
    }
}

TEST(QuestionReader, TheQuestionFileReadsAsTheBankReadsIt) {
    const std::string file =
        "Orphan a b c d 1\n[Level_one\nQuestion_one Ans_A Ans_B Ans_C Ans_D 2\n"
        "[\n[not_a_marker A B C D 4\n[\nSecond [A [B [C [D 1\nMore 1 2 3 4 +03 "
        "\n";
    auto direct = std::make_unique<quiz::QuestionBank>();
    direct->loadFromBytes(file);
    quiz::QuestionSet set = quiz::ReadQuestionSet(file);
    set.problems.clear(); // fewer than 15 levels: compare the reading alone
    const auto viaSet = BankOf(set);
    for (int l = 0; l < quiz::LevelCount; ++l) {
        ASSERT_EQ(viaSet->levels[l].questionCount, direct->levels[l].questionCount) << l;
        for (int i = 0; i < direct->levels[l].questionCount; ++i) {
            EXPECT_STREQ(viaSet->levels[l].questionText[i], direct->levels[l].questionText[i]);
            EXPECT_EQ(viaSet->levels[l].rightAnswer[i], direct->levels[l].rightAnswer[i]);
        }
    }
}

// ---- The sounder encoding rule ---------------------------------------------

TEST(QuestionReader, AMalformedByteInUtf8StaysUtf8AndIsReported) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string firstQuestion; // Windows-1251
        int line, column;
    };
    std::string text = Utf8(QuestionFile(u"\n"));
    const size_t at = text.find("номер") + 2; // after "н", in line 2
    ASSERT_LT(at, text.size());
    const std::string broken =
        Cat({text.substr(0, at), "\xD0", text.substr(at)}); // a lead byte alone
    const Case cases[] = {
        {"with a mark", Cat({"\xEF\xBB\xBF", broken}), Cp1251(u"Вопрос_н?омер_1,_ёлки?"), 2, 9},
        {"without a mark", broken, Cp1251(u"Вопрос_н?омер_1,_ёлки?"), 2, 9},
    };
    for (const Case& c : cases) {
        const quiz::QuestionSet set = quiz::ReadQuestionSet(c.bytes);
        ASSERT_TRUE(set.plays()) << c.name << quiz::FormatReport(set, "set");
        EXPECT_EQ(BankOf(set)->levels[1].questionText[0], c.firstQuestion) << c.name;
        ASSERT_EQ(set.problems.size(), 1u) << c.name;
        EXPECT_EQ(set.problems[0].severity, Severity::Warning);
        EXPECT_EQ(set.problems[0].line, c.line) << c.name;
        EXPECT_EQ(set.problems[0].column, c.column) << c.name;
        EXPECT_NE(set.problems[0].text.find("D0"), std::string::npos) << set.problems[0].text;
    }
    // Real Windows-1251 text stays Windows-1251, though a few of its pairs
    // ("Вё" is C2 B8) happen to be valid UTF-8.
    const std::string cp1251 = Cp1251(u"[\nВёрстка_Вёрстка_Вёрстка_Вёрстка Вё Вё Вё Вё 1\n");
    EXPECT_EQ(quiz::DetectTextEncoding(cp1251), quiz::TextEncoding::Windows1251);
}

// ---- The report ------------------------------------------------------------

struct Expected {
    Severity severity;
    int line, column;
    const char* says; // a part of the message
};

struct BrokenCase {
    const char* name;
    std::string bytes;
    std::vector<Expected> problems;
};

std::string FileOf(int levels, const std::string& extra = "", int extraAt = 1) {
    std::string out;
    for (int l = 1; l <= levels; ++l) {
        out += Cat({"[\nQ", std::to_string(l), " a b c d 1\n"});
        if (l == extraAt)
            out += extra;
    }
    return out;
}

std::string SheetOf(int levels, const std::string& extra = "") {
    std::string out = Cat({"level;question;A;B;C;D;right\n", extra});
    for (int l = 1; l <= levels; ++l)
        out += Cat({std::to_string(l), ";Q;a;b;c;d;1\n"});
    return out;
}

TEST(QuestionReport, NamesEveryProblemWithItsLine) {
    const std::string longQuestion(
        "Очень_длинный_вопрос_о_том,_что_не_помещается_в_рамку_вопроса_на_экране_игры,_"
        "потому_что_в_нём_слишком_много_слов_и_они_занимают_больше_трёх_строк_подряд?");
    const BrokenCase cases[] = {
        {"a set of one question a level plays", FileOf(15), {}},
        {"an empty last level",
         Cat({FileOf(14), "[\n"}),
         {{Severity::Error, 29, 0, "в уровне 15 нет ни одного вопроса"}}},
        {"a level whose one question is wrong is told once",
         Cat({"[\nQ a b c d 1\n[\nQ a b c d 7\n", FileOf(13)}),
         {{Severity::Error, 4, 11, "«7»"}}},
        {"fewer than 15 levels", FileOf(14), {{Severity::Error, 29, 0, "14 уровней из 15"}}},
        {"a right answer not 1 to 4",
         FileOf(15, "Q a b c d 5\n"),
         {{Severity::Error, 3, 11, "«5»"}}},
        {"a blank typed as a space shifts the tokens",
         FileOf(15, "Two words a b c d 1\n"),
         {{Severity::Error, 3, 17, "«d»"}}},
        {"a question cut short by the end",
         Cat({FileOf(15), "Q a b\n"}),
         {{Severity::Error, 31, 1, "не дописан"}}},
        {"an answer wider than its button",
         FileOf(15, "Q a Ааааааааааааааааааа c d 1\n"),
         {{Severity::Warning, 3, 0, "ответ B «Ааааааааааааааааааа» шире своей кнопки: 114"}}},
        {"an answer of 18 letters fits", FileOf(15, "Q a Аааааааааааааааааа c d 1\n"), {}},
        {"a question that runs onto the answers",
         FileOf(15, Cat({longQuestion, " a b c d 1\n"})),
         {{Severity::Warning, 3, 0, "4 строк"}}},
        {"a character Windows-1251 has no place for",
         Cat({"\xEF\xBB\xBF", FileOf(15, "Q a b c \xE2\x98\x83 2\n")}),
         {{Severity::Warning, 3, 9, "U+2603"}}},
        {"questions before the first marker",
         Cat({"Q a b c d 1\n", FileOf(15)}),
         {{Severity::Warning, 1, 1, "до первой метки"}}},
        {"a sixteenth marker", FileOf(16), {{Severity::Warning, 31, 1, "16-я метка"}}},
        {"no question at all", "", {{Severity::Error, 0, 0, "нет ни одного вопроса"}}},
        {"a spreadsheet plays", SheetOf(15), {}},
        {"a row without four answers",
         SheetOf(15, "2;Q;a;b;;d;1\n"),
         {{Severity::Error, 2, 3, "нет ответа C"}}},
        {"a right answer that is no answer",
         SheetOf(15, "2;Q;a;b;c;d;E\n"),
         {{Severity::Error, 2, 7, "«E»"}}},
        {"a level out of 1 to 15",
         SheetOf(15, "16;Q;a;b;c;d;1\n"),
         {{Severity::Error, 2, 1, "«16»"}}},
        {"missing levels are one error",
         SheetOf(3),
         {{Severity::Error, 0, 0, "в уровнях 4–15 нет ни одного вопроса"}}},
        {"an open quote",
         SheetOf(15, "2;\"Q;a;b;c;d;1\n"),
         {{Severity::Error, 2, 0, "кавычка"}, {Severity::Error, 0, 0, "нет ни одного вопроса"}}},
    };
    for (const BrokenCase& c : cases) {
        const quiz::QuestionSet set = quiz::ReadQuestionSet(c.bytes);
        const std::string report = quiz::FormatReport(set, "f");
        ASSERT_EQ(set.problems.size(), c.problems.size()) << c.name << "\n" << report;
        bool errors = false;
        for (size_t i = 0; i < c.problems.size(); ++i) {
            const quiz::Problem& got = set.problems[i];
            const Expected& want = c.problems[i];
            EXPECT_EQ(got.severity, want.severity) << c.name << ": " << got.text;
            EXPECT_EQ(got.line, want.line) << c.name << ": " << got.text;
            EXPECT_EQ(got.column, want.column) << c.name << ": " << got.text;
            EXPECT_NE(got.text.find(want.says), std::string::npos) << c.name << ": " << got.text;
            errors = errors || want.severity == Severity::Error;
        }
        EXPECT_EQ(set.plays(), !errors) << c.name;
        // A set that does not play leaves the bank empty.
        EXPECT_EQ(BankOf(set)->firstEmptyLevel() == 0, !errors) << c.name;
    }
}

TEST(QuestionReport, TheQuestionBoxIsTheGamesWrapping) {
    // 43 characters are one line; 3 lines fit above the answers, 4 do not.
    bool fits = false;
    EXPECT_EQ(quiz::QuestionLines(std::string(43, 'x'), fits), 1);
    EXPECT_TRUE(fits);
    const std::string line40(40, 'x');
    EXPECT_EQ(quiz::QuestionLines(line40 + "_" + line40 + "_" + line40, fits), 3);
    EXPECT_TRUE(fits);
    EXPECT_EQ(quiz::QuestionLines(line40 + "_" + line40 + "_" + line40 + "_xxxxxxxxxx", fits), 4);
    EXPECT_FALSE(fits);
}

TEST(QuestionReport, JsonCarriesTheQuestionsWithBlanks) {
    const std::string json =
        quiz::ReportJson(quiz::ReadQuestionSet(Cat({"[\nQ_\"one\" a\\b b c d 1\n", FileOf(14)})));
    EXPECT_NE(json.find("\"plays\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"question\":\"Q \\\"one\\\"\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"answers\":[\"a\\\\b\",\"b\",\"c\",\"d\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"levels\":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]"), std::string::npos) << json;
}

} // namespace
