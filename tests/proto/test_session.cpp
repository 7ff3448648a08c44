#include <gtest/gtest.h>

#include "FakeLink.h"
#include "progbox/proto/ProgTexts.h"

using namespace sfk;
using namespace sfk::test;

namespace {

// Changes one byte of a frame and keeps its checksum good.
Bytes Spoil(Bytes frame, size_t offset, uint8_t delta) {
    frame.at(offset) = uint8_t(frame[offset] + delta);
    frame.back() = uint8_t(frame.back() + delta);
    return frame;
}

Bytes Pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 7 + 3);
    return b;
}

struct Session : testing::Test {
    FakeHost host;
    FakeDevice dev;
    TProgUn proto{host};

    // Start an operation as the dialog does, with the device's hello already waiting.
    void Start(TProgState op) {
        ASSERT_TRUE(proto.Begin(op));
        proto.PortOpened();
        proto.Feed(Hello());
    }
    uint8_t LastCommand() const { return host.sent.back().at(2); }
};

} // namespace

TEST_F(Session, WriteWithVerifyFillsTheDeviceAndEndsTheSession) {
    Bytes image = Pattern(1000);
    ASSERT_EQ(proto.SetImage(image), 63);
    Start(TProgState::Write);
    EXPECT_EQ(host.Status(), progtext::Connected);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw("Установка связи (запрос статуса)"));
    EXPECT_TRUE(host.Saw(progtext::WriteDone));
    EXPECT_EQ(host.successes, 1);
    EXPECT_EQ(host.sessionEnds, 1);
    EXPECT_EQ(host.lastCloseDelay, SessionCloseDelayMs);
    EXPECT_EQ(proto.State(), TProgState::Idle);
    EXPECT_FALSE(host.timerRunning);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), dev.memory.begin()));
    // The partial last block carries zeros behind the image.
    EXPECT_EQ(dev.memory[1000], 0);
    EXPECT_EQ(dev.memory[1007], 0);
    EXPECT_EQ(dev.memory[1008], 0xFF);
    EXPECT_EQ(host.info.front(), "Тип контроллера - СФК-3С, AT89C51ED2");
}

struct WireCase {
    bool zvu;
    TProgState op;
    Bytes expected; // the command that answers the first ready frame after the status
};

class CommandBytes : public Session, public testing::WithParamInterface<WireCase> {};

// The commands as the devices expect them on the wire, byte for byte.
TEST_P(CommandBytes, FirstCommandOfTheOperation) {
    const auto& c = GetParam();
    proto.SetZvuMode(c.zvu);
    proto.SetAutoGetStatus(false);
    proto.SetImage(Bytes(16, 0x11));
    if (c.op == TProgState::Read)
        proto.SetReadBlocks();
    Start(c.op);
    EXPECT_EQ(host.sent.front(), (Bytes{0xD3, 0x02, 0x80, 0x00, 0x55}));
    proto.Feed(Ready());
    if (c.op == TProgState::Write) {
        EXPECT_EQ(host.sent.back(), (Bytes{0xD3, 0x02, 0x8B, 0x00, 0x60}));
        proto.Feed(Cat({Frame(0x8B, c.zvu ? 0x61 : 0x31, {0x10}), Ready()}));
    }
    EXPECT_EQ(host.sent.back(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandBytes,
    testing::Values(
        WireCase{false, TProgState::Read, {0xD3, 0x02, 0x81, 0x00, 0x56}},
        WireCase{true, TProgState::Read, {0xD3, 0x02, 0x85, 0x00, 0x5A}},
        WireCase{false, TProgState::Write,
                 Cat({{0xD3, 0x12, 0x82, 0x00}, Bytes(16, 0x11), {0x77}})},
        WireCase{true, TProgState::Write, Cat({{0xD3, 0x12, 0x86, 0x00}, Bytes(16, 0x11), {0x7B}})},
        WireCase{false, TProgState::StatusOnly, {0xD3, 0x02, 0x8B, 0x00, 0x60}},
        WireCase{false, TProgState::ReadClock, {0xD3, 0x02, 0x87, 0x00, 0x5C}},
        // 16.06.2024 (a Sunday) 10:20:30
        WireCase{true, TProgState::SetClock, {0xD3, 0x08, 0x88, 30, 20, 10, 6, 15, 5, 24, 0xD1}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Session, ImageSizesAndBlockCounts) {
    EXPECT_EQ(TProgUn::BlocksFor(1000, 128), 63);
    EXPECT_EQ(TProgUn::BlocksFor(2048, 128), 128);
    EXPECT_EQ(TProgUn::BlocksFor(2049, 128), -1);
    EXPECT_EQ(TProgUn::BlocksFor(3000, 128), -1);
    EXPECT_EQ(TProgUn::BlocksFor(512, 32), 32);
    EXPECT_EQ(TProgUn::BlocksFor(600, 32), -1);
    EXPECT_EQ(TProgUn::BlocksFor(0, 128), 0);
    // A new image replaces every byte of the previous one.
    proto.SetImage(Pattern(32));
    proto.SetImage(Bytes(17, 1));
    EXPECT_EQ(proto.Image(), Cat({Bytes(17, 1), Bytes(15, 0)}));
}

TEST_F(Session, ReadyBehindAnAnswerInTheSameChunkIsNotLost) {
    proto.SetImage(Pattern(64));
    Start(TProgState::Write);
    host.sent.clear();
    proto.Feed(Ready()); // -> status request
    ASSERT_EQ(LastCommand(), 0x8B);
    host.sent.clear();
    // The status reply and the next ready frame arrive in one chunk.
    proto.Feed(Cat({dev.Reply(TFrame(Frame(0x8B, 0))), Ready()}));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(LastCommand(), 0x82);
    EXPECT_TRUE(host.timerRunning);
}

TEST_F(Session, BacklogOfReadyFramesSendsOneCommand) {
    proto.SetImage(Pattern(64));
    Start(TProgState::Write);
    host.sent.clear();
    proto.Feed(Cat({Ready(), Ready(), Ready()}));
    EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(Session, LostFrameEndsInNoLinkNotAHang) {
    Start(TProgState::StatusOnly);
    proto.Feed(Ready());
    ASSERT_EQ(LastCommand(), 0x8B);
    // The device's status reply never arrives: the time-out is still running.
    EXPECT_TRUE(host.timerRunning);
    proto.TimeOut();
    EXPECT_EQ(host.Status(), progtext::NoLink);
    EXPECT_EQ(proto.State(), TProgState::Idle);
    EXPECT_EQ(host.sessionEnds, 1);
    EXPECT_EQ(host.lastCloseDelay, 0);
}

TEST_F(Session, TimeOutAfterCompletionKeepsTheResultText) {
    proto.SetImage(Pattern(32));
    Start(TProgState::Write);
    // The ready frame behind the last verified block is lost.
    while (!host.sent.empty()) {
        Bytes cmd = host.sent.front();
        host.sent.pop_front();
        Bytes a = dev.Answer(cmd);
        if (cmd[2] == 0x81 && cmd[3] == 1)
            a.resize(a.size() - 5);
        proto.Feed(a);
    }
    ASSERT_EQ(host.Status(), progtext::WriteDone);
    EXPECT_TRUE(host.timerRunning);
    proto.TimeOut();
    EXPECT_EQ(host.Status(), progtext::WriteDone);
    EXPECT_EQ(proto.State(), TProgState::Idle);
}

TEST_F(Session, EchoKeptWrongEndsWithWriteErrorAtTheThird) {
    proto.SetImage(Pattern(64));
    dev.tamper = [](const TFrame& cmd, Bytes reply) {
        if (cmd.Code() == 0x82 && cmd.Param() == 2)
            return Spoil(reply, 5, 0x40);
        return reply;
    };
    Start(TProgState::Write);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw(progtext::WriteError));
    EXPECT_FALSE(host.Saw(progtext::WriteDone));
    EXPECT_EQ(host.successes, 0);
    EXPECT_EQ(host.sessionEnds, 1); // finishing, then the end of session on the next ready
    EXPECT_EQ(dev.commands, 1 + 2 + 3 + 1 + 1); // connect, status, blocks 0-1, block 2 x3, end
}

TEST_F(Session, OneWrongEchoIsRepairedByResending) {
    proto.SetImage(Pattern(64));
    int spoiled = 0;
    dev.tamper = [&](const TFrame& cmd, Bytes reply) {
        if (cmd.Code() == 0x82 && cmd.Param() == 1 && spoiled++ < 2)
            return Spoil(reply, 3, 1); // wrong block number
        return reply;
    };
    Start(TProgState::Write);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw(progtext::WriteDone));
}

struct ReplyFault {
    TProgState op;
    uint8_t spoilCode;
    const char* error;
};

class ThreeBadReplies : public Session, public testing::WithParamInterface<ReplyFault> {};

TEST_P(ThreeBadReplies, EndTheOperation) {
    proto.SetImage(Pattern(64));
    if (GetParam().op == TProgState::Read)
        proto.SetReadBlocks();
    dev.tamper = [&](const TFrame& cmd, Bytes reply) {
        if (cmd.Code() == GetParam().spoilCode && cmd.Param() == 3)
            return Frame(reply[2], reply[3], Bytes(15, 0)); // short block
        return reply;
    };
    Start(GetParam().op);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw(GetParam().error));
    EXPECT_EQ(host.successes, 0);
    EXPECT_EQ(proto.State(), TProgState::Idle);
    EXPECT_TRUE(proto.ReadData().empty());
}

INSTANTIATE_TEST_SUITE_P(ReadVerify, ThreeBadReplies,
                         testing::Values(ReplyFault{TProgState::Read, 0x81, progtext::ReadError},
                                         ReplyFault{TProgState::Write, 0x81,
                                                    progtext::VerifyError}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(Session, VerifyMismatchIsAVerifyError) {
    proto.SetImage(Pattern(48));
    dev.tamper = [&](const TFrame& cmd, Bytes reply) {
        if (cmd.Code() == 0x81 && cmd.Param() == 2)
            return Spoil(reply, 10, 1);
        return reply;
    };
    Start(TProgState::Write);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw(progtext::VerifyError));
}

TEST_F(Session, ReadFillsTheImageOnlyWhenComplete) {
    dev.memory = Pattern(2048);
    proto.SetReadBlocks();
    Start(TProgState::Read);
    Pump(proto, host, dev);
    EXPECT_EQ(host.Status(), progtext::ReadDone);
    EXPECT_EQ(proto.ReadData(), dev.memory);
    EXPECT_EQ(host.progress, 128);
}

TEST_F(Session, IdleSessionAnswersNoHello) {
    Start(TProgState::StatusOnly);
    Pump(proto, host, dev);
    ASSERT_EQ(proto.State(), TProgState::Idle);
    host.sent.clear();
    proto.Feed(Hello());
    proto.Feed(Ready());
    EXPECT_TRUE(host.sent.empty());
    EXPECT_FALSE(host.timerRunning);
}

TEST_F(Session, StatusOnlyShowsTheStatusAndFinishes) {
    dev.status = Bytes(7, 0xFF);
    Start(TProgState::StatusOnly);
    EXPECT_TRUE(host.Saw("Установка связи (запрос статуса)"));
    Pump(proto, host, dev);
    EXPECT_EQ(host.Status(), progtext::StatusRead);
    EXPECT_EQ(host.info.front(), "Устройство не опознано.");
    EXPECT_EQ(host.successes, 0);
    EXPECT_EQ(host.sessionEnds, 1);
}

TEST_F(Session, ReadWithoutAutoStatusSkipsTheStatusButWriteDoesNot) {
    proto.SetAutoGetStatus(false);
    proto.SetReadBlocks();
    Start(TProgState::Read);
    EXPECT_TRUE(host.Saw("Установка связи (чтение конфигурации)"));
    proto.Feed(Ready());
    EXPECT_EQ(LastCommand(), 0x81);
    proto.Stop();
    proto.SetImage(Pattern(16));
    Start(TProgState::Write);
    EXPECT_TRUE(host.Saw("Установка связи (запрос статуса)"));
    proto.Feed(Ready());
    EXPECT_EQ(LastCommand(), 0x8B);
}

TEST_F(Session, SetClockSendsHostTimeAndShowsTheReply) {
    Start(TProgState::SetClock);
    Pump(proto, host, dev);
    EXPECT_EQ(dev.clock.weekday, 6);
    EXPECT_EQ(dev.clock.year, 2024);
    EXPECT_TRUE(host.Saw("Дата и время устройства: 16.06.2024 10:20:30 Воскресенье"));
    host.statuses.clear();
    Start(TProgState::ReadClock);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw("Дата и время устройства: 16.06.2024 10:20:30 Воскресенье"));
}

TEST_F(Session, InvalidRequestStops) {
    EXPECT_FALSE(proto.Begin(TProgState::Verify));
    EXPECT_EQ(host.Status(), progtext::InvalidRequest);
    EXPECT_EQ(proto.State(), TProgState::Idle);
}

struct KindCase {
    bool zvu;
    TProgState op;
    uint8_t type; // status byte 3
    std::string question;
};

class DeviceKind : public Session, public testing::WithParamInterface<KindCase> {};

TEST_P(DeviceKind, AsksOrGoesOn) {
    const auto& c = GetParam();
    proto.SetZvuMode(c.zvu);
    proto.SetImage(Pattern(64));
    if (c.op == TProgState::Read)
        proto.SetReadBlocks();
    dev.status = {c.type, 0x10};
    Start(c.op);
    Pump(proto, host, dev, 3);
    if (c.question.empty()) {
        EXPECT_TRUE(host.questions.empty());
        return;
    }
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], c.question);
    EXPECT_FALSE(host.timerRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceKind,
    testing::Values(
        KindCase{true, TProgState::Write, 0x31,
                 "Устройство сообщает, что является контроллером СФК-3С, AT89C51ED2.\n\rЗапись в "
                 "него конфигурации ЗВУ может привести к фатальным последствиям!\n\rВы уверены, "
                 "что нужно произвести запись?"},
        KindCase{false, TProgState::Write, 0x61,
                 "Устройство сообщает, что является ЗВУ-1, Atmega8.\n\rЗапись в него "
                 "конфигурации СФК может привести к фатальным последствиям!\n\rВы уверены, что "
                 "нужно произвести запись?"},
        KindCase{true, TProgState::Write, 0xFF, progtext::AskWriteZvuIntoUnknown},
        KindCase{true, TProgState::Read, 0x11,
                 "Устройство сообщает, что является контроллером СФК-3, AT89C(S)52.\n\rЧтение "
                 "конфигурации в проект ЗВУ может происходить с ошибками.\n\rВы уверены, что "
                 "необходимо выполнить чтение?"},
        KindCase{false, TProgState::Read, 0x61,
                 "Устройство сообщает, что является ЗВУ-1, Atmega8.\n\rЧтение конфигурации в "
                 "проект СФК может происходить с ошибками.\n\rВы уверены, что необходимо "
                 "выполнить чтение?"},
        KindCase{true, TProgState::Read, 0x91, progtext::AskReadZvuFromUnknown},
        KindCase{false, TProgState::Write, 0xFF, ""}, KindCase{false, TProgState::Write, 0x31, ""},
        KindCase{true, TProgState::Write, 0x61, ""}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Session, AnswerNoCancelsAndEndsTheSession) {
    proto.SetZvuMode(true);
    proto.SetImage(Pattern(64));
    Start(TProgState::Write);
    Pump(proto, host, dev); // stops at the question: the ready behind the status is kept
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(host.sent.empty());
    proto.Answer(false);
    EXPECT_EQ(host.Status(), progtext::Cancelled);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(LastCommand(), 0x8F);
    EXPECT_EQ(proto.State(), TProgState::Idle);
    EXPECT_EQ(dev.memory[0], 0xFF);
}

struct FinishedCase {
    TProgState op;
    bool zvu;
    std::vector<Bytes> frames; // after the hello, the last one a hello again
    bool answerNo;             // the hello came while the question was open
    const char* result;
};

class HelloAfterTheEnd : public Session, public testing::WithParamInterface<FinishedCase> {};

// A device that restarts after the outcome is known gets its connect, but the outcome stays on
// the status line, and the session ends on its next ready frame.
TEST_P(HelloAfterTheEnd, KeepsTheOutcome) {
    const auto& c = GetParam();
    proto.SetZvuMode(c.zvu);
    proto.SetAutoGetStatus(false);
    proto.SetImage(Pattern(64));
    if (c.op == TProgState::Read)
        proto.SetReadBlocks();
    Start(c.op);
    for (const auto& f : c.frames)
        proto.Feed(f);
    if (c.answerNo)
        proto.Answer(false);
    EXPECT_EQ(host.Status(), c.result);
    EXPECT_EQ(LastCommand(), 0x80);
    proto.Feed(Ready());
    EXPECT_EQ(host.sent.back(), (Bytes{0xD3, 0x02, 0x8F, 0x00, 0x64}));
    EXPECT_EQ(host.Status(), c.result);
    EXPECT_EQ(proto.State(), TProgState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HelloAfterTheEnd,
                         testing::Values(FinishedCase{TProgState::Write,
                                                      true,
                                                      {Ready(), Frame(0x8B, 0x31, {0x25}), Hello()},
                                                      true,
                                                      progtext::Cancelled},
                                         FinishedCase{TProgState::Read,
                                                      false,
                                                      {Ready(), Frame(0x81, 0, Bytes(15, 0)),
                                                       Ready(), Frame(0x81, 1, Bytes(16, 0)),
                                                       Ready(), Frame(0x81, 0, Bytes(17, 0)),
                                                       Hello()},
                                                      false,
                                                      progtext::ReadError},
                                         FinishedCase{TProgState::StatusOnly,
                                                      false,
                                                      {Ready(), Frame(0x8B, 0x31, {0x25}), Hello()},
                                                      false,
                                                      progtext::StatusRead}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(Session, AnswerYesGoesOnWithTheReadyFrameSeenMeanwhile) {
    proto.SetZvuMode(true);
    Bytes image = Pattern(512);
    proto.SetImage(image);
    Start(TProgState::Write);
    Pump(proto, host, dev);
    ASSERT_EQ(host.questions.size(), 1u);
    proto.Feed(Frame(0x83, 0, Bytes(16, 0))); // stray frame while asking: ignored
    proto.Answer(true);
    ASSERT_EQ(LastCommand(), 0x86);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw(progtext::WriteDone));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), dev.memory.begin()));
}

TEST_F(Session, ZvuQuestionAnsweredInsideTheCallback) {
    proto.SetZvuMode(true);
    proto.SetImage(Pattern(512));
    host.onQuestion = [&](const std::string&) { proto.Answer(true); };
    Start(TProgState::Write);
    Pump(proto, host, dev);
    EXPECT_TRUE(host.Saw(progtext::WriteDone));
}

TEST_F(Session, BusyFramesKeepTheLinkAlive) {
    Start(TProgState::StatusOnly);
    int restarts = host.timerRestarts;
    proto.Feed(Frame(0x84, 0));
    EXPECT_GT(host.timerRestarts, restarts);
    EXPECT_EQ(host.sent.size(), 1u); // only the connect
}

TEST_F(Session, BlockRepliesWithNothingToTransferAreIgnored) {
    proto.SetZvuMode(true);
    EXPECT_EQ(proto.SetImage(Pattern(2048)), -1); // beyond the ZVU memory: no blocks
    Start(TProgState::Read);
    proto.Feed(Frame(0x85, 0, Bytes(16, 1)));
    proto.Feed(Frame(0x83, 0, Bytes(16, 1)));
    EXPECT_TRUE(proto.ReadData().empty());
    EXPECT_EQ(host.successes, 0);
}
