// File and data transfers of libvek.so against the in-test fake controller.
#include "FakeController.h"
#include "LinkTestSupport.h"
#include "vek/vek.h"
#include "vek/wire/Payload.h"
#include "vek/wire/UniqueFd.h"

#include <chrono>
#include <fcntl.h>
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// From the sanitizer's runtime (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace vektest {
namespace {

using namespace std::chrono_literals;
using vek::wire::Frame;
namespace fs = std::filesystem;

// Bytes the process holds on its heap (the sanitizers' allocators keep their own count).
std::size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizer runtime reports what its own allocator has handed out, which mallinfo2 would
    // not see.
    return __sanitizer_get_current_allocated_bytes();
#else
    // uordblks counts bytes in use from the arena and hblkhd those in separately mapped blocks, so
    // large buffers are counted too.
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The controller's side of file and data transfers, scripted per test.
struct FileServer
{
    // Download (client to controller): a file, or a data block (no name).
    std::uint64_t announcedSize = 0;
    // The name sent after the size in a begin request. A data download sends none, so it stays
    // empty.
    std::string announcedName;
    // The bytes of every chunk since the last begin request, in arrival order.
    std::string received;
    // The status returned when a file or data download ends; tests set it to make the controller
    // refuse.
    int endStatus = VEK_OK;
    bool ended = false;
    bool dataEnded = false;
    // Upload (controller to client): the file of kind 5, or the gathered data.
    std::string uploadFile;
    // Eleven bytes with a zero in the middle; the explicit length keeps the bytes after the zero.
    std::string uploadData = std::string("1 2 3\n\0tail", 11);
    // Any chunk request at or past this offset gets the connection dropped instead of a reply; set
    // to kChunk, only the first chunk is served.
    std::optional<std::uint64_t> dropAtOffset;
    // How long the controller works on a finished download or on data
    // before it replies.
    std::chrono::milliseconds applyTime{0};

    // Runs on the controller's thread for each request, so tests reach the fields only through
    // Server or the controller's lock.
    FakeResponse Handle(const Frame& request)
    {
        std::string_view in = request.payload;
        switch (request.op) {
        case vek::wire::kOpFileDownloadBegin:
        case vek::wire::kOpDataDownloadBegin:
            // TakeU64 reads the size from the front of the view and advances it, so what remains
            // is the name.
            vek::wire::TakeU64(in, announcedSize);
            announcedName = std::string(in);
            // Cleared at each begin request so one transfer's bytes never add to the previous
            // one's.
            received.clear();
            return CFakeController::Reply(request);
        case vek::wire::kOpFileDownloadChunk:
            received += request.payload;
            return CFakeController::Reply(request);
        case vek::wire::kOpFileDownloadEnd:
            std::this_thread::sleep_for(applyTime);
            ended = true;
            // The three messages reach the client before the final reply, at levels 0 to 2, and a
            // download reports them in that order.
            return FakeResponse{
                {vek::wire::MakeMessage("checking", 0), vek::wire::MakeMessage("old format", 1),
                 vek::wire::MakeMessage("applied", 2), vek::wire::MakeReply(request.op, endStatus)}};
        case vek::wire::kOpDataDownloadEnd:
            std::this_thread::sleep_for(applyTime);
            dataEnded = true;
            return CFakeController::Reply(request, "", endStatus);
        case vek::wire::kOpFileUploadBegin:
        case vek::wire::kOpDataUploadBegin: {
            std::uint32_t kind = 0;
            vek::wire::TakeU32(in, kind);
            const bool isData = request.op == vek::wire::kOpDataUploadBegin;
            // Only VEK_DATA_GATHER for data and VEK_UPLOAD_LAST_CNC for files are served. Any
            // other kind is refused, which tests use to make an upload fail.
            if (kind !=
                static_cast<std::uint32_t>(isData ? int{VEK_DATA_GATHER} : int{VEK_UPLOAD_LAST_CNC})) {
                return CFakeController::Reply(request, "", VEK_E_REFUSED);
            }
            // The pointer refers to the member, so chunks read its contents as they are when
            // served; the reply announces the size as a u64.
            m_uploading = isData ? &uploadData : &uploadFile;
            std::string size;
            vek::wire::AppendU64(size, m_uploading->size());
            return CFakeController::Reply(request, size);
        }
        case vek::wire::kOpFileUploadChunk: {
            std::uint64_t offset = 0;
            std::uint32_t most = 0;
            vek::wire::TakeU64(in, offset);
            vek::wire::TakeU32(in, most);
            // Drops the connection instead of replying, so the client's transfer sees a broken
            // link.
            if (dropAtOffset && offset >= *dropAtOffset) {
                return FakeResponse{{}, FakeResponse::Action::kDrop};
            }
            // Falls back to uploadFile when no upload begin request has been seen.
            const std::string& serving = m_uploading != nullptr ? *m_uploading : uploadFile;
            // The offset is clamped to the size and at most `most` bytes are taken. From 1000
            // bytes, offset 960 with most 100 gives the last 40, and offset 2000 gives nothing.
            return CFakeController::Reply(
                request, serving.substr(std::min<std::uint64_t>(offset, serving.size()), most));
        }
        default:
            // Any other op, command queries included, is answered with VEK_E_PROTOCOL.
            return CFakeController::Reply(request, "", VEK_E_PROTOCOL);
        }
    }

private:
    // Null until the first upload begin request, then points at uploadData or uploadFile.
    const std::string* m_uploading = nullptr;
};

class TransferTest : public CLinkFixture
{
protected:
    void SetUp() override
    {
        CLinkFixture::SetUp();
        // The handler reaches m_server through this pointer. m_controller is declared after
        // m_server, so it is destroyed first.
        m_controller.SetHandler([this](const Frame& request) { return m_server.Handle(request); });
        ASSERT_EQ(vek_config(1, VEK_COMM_TCP, m_controller.Port(), "127.0.0.1"), VEK_OK);
        // Every test starts with link 1 open over TCP to the fake controller.
        ASSERT_EQ(vek_open(1), VEK_OK);
    }

    // The server's state is shared with the controller's thread.
    template <typename Access> auto Server(Access access)
    {
        // The lock keeps the access from running at the same time as the handler on the controller
        // thread; the callable's result is passed back.
        const auto lock = m_controller.Lock();
        return access(m_server);
    }

    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted so whole listings can be compared with expected vectors.
        std::sort(names.begin(), names.end());
        return names;
    }

    FileServer m_server;
    CFakeController m_controller;
};

TEST_F(TransferTest, DownloadSendsTheFileInChunksWithMessagesAndProgress)
{
    // Three full chunks plus 123 bytes takes four chunk requests, hence at least four progress
    // values below.
    const std::string content = PatternBytes(3 * vek::wire::kChunk + 123);
    const fs::path file = m_dir / "libcplc.so";
    WriteWholeFile(file, content);
    ASSERT_EQ(vek_file_download(1, file.c_str(), RecordProgress, RecordMessage), VEK_OK);
    // Held while m_server is read directly, as Server does.
    const auto lock = m_controller.Lock();
    EXPECT_EQ(m_server.announcedSize, content.size());
    // Only the file name is announced, not the folder it is in.
    EXPECT_EQ(m_server.announcedName, "libcplc.so");
    EXPECT_TRUE(m_server.received == content);
    EXPECT_TRUE(m_server.ended);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));
    EXPECT_GE(Recorded().progress.size(), 4u);
    const std::vector<std::pair<std::string, int>> messages = {
        {"checking", 0}, {"old format", 1}, {"applied", 2}};
    // Messages arrive with the text and level the controller sent, in the same order.
    EXPECT_EQ(Recorded().messages, messages);
}

TEST_F(TransferTest, EmptyFileAndNullCallbacks)
{
    const fs::path file = m_dir / "empty.cfg";
    WriteWholeFile(file, "");
    // An empty file is still announced and ended, and null callbacks are accepted.
    EXPECT_EQ(vek_file_download(1, file.c_str(), nullptr, nullptr), VEK_OK);
    EXPECT_TRUE(Server([](FileServer& server) { return server.ended; }));
    EXPECT_EQ(vek_gm_load_corfile(1, file.c_str(), RecordProgress, nullptr), VEK_OK);
    // With nothing to send, the only progress reported is 100.
    EXPECT_EQ(Recorded().progress, std::vector<int>{100});
}

TEST_F(TransferTest, FailedDownloadsStillEndTheProgressAt100)
{
    struct Case
    {
        const char* name;
        std::string path;
        int endStatus;
        int expected;
    };
    const fs::path good = m_dir / "app.bin";
    WriteWholeFile(good, PatternBytes(1000));
    for (const Case& c : {Case{"missing file", (m_dir / "missing").string(), VEK_OK, VEK_E_FILE},
                          Case{"a folder", m_dir.string(), VEK_OK, VEK_E_FILE},
                          Case{"refused by the controller", good.string(), VEK_E_REFUSED, VEK_E_REFUSED}}) {
        SCOPED_TRACE(c.name);
        Recorded() = {};
        // The controller's end status matters only for the case that reaches the end; the first
        // two cases fail on the local path.
        Server([&](FileServer& server) { return server.endStatus = c.endStatus; });
        EXPECT_EQ(vek_file_download(1, c.path.c_str(), RecordProgress, RecordMessage), c.expected);
        EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));
    }
    Recorded() = {};
    // A null path is rejected with VEK_E_ARG but still reports 100.
    EXPECT_EQ(vek_file_download(1, nullptr, RecordProgress, nullptr), VEK_E_ARG);
    EXPECT_EQ(Recorded().progress, std::vector<int>{100});
}

TEST_F(TransferTest, DownloadRefusesAFifoWithoutWaitingForAWriter)
{
    const fs::path fifo = m_dir / "pipe.cfg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears, so the download runs on its own
    // thread, where a hang can be detected.
    std::future<int> download = std::async(std::launch::async, [&fifo] {
        return vek_file_download(1, fifo.c_str(), RecordProgress, RecordMessage);
    });
    if (download.wait_for(2s) != std::future_status::ready) {
        ADD_FAILURE() << "the download waits for a writer to the FIFO";
        vek::wire::CUniqueFd writer(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)); // lets it go
    }
    EXPECT_EQ(download.get(), VEK_E_FILE);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));
    // The FIFO is refused before any request reaches the controller.
    EXPECT_TRUE(m_controller.Requests().empty());
}

TEST_F(TransferTest, TheWaitForTheControllerToApplyGrowsWithTheBytesSent)
{
    // The controller works for more than twice the timeout before it
    // replies: time enough for 1 MiB, not for 1 KiB.
    Server([](FileServer& server) { return server.applyTime = 2 * std::chrono::milliseconds(kTimeoutMs); });
    struct Case
    {
        const char* name;
        std::size_t size;
        int expected;
    };
    const fs::path file = m_dir / "big.cfg";
    for (const Case& c :
         {Case{"1 MiB", vek::wire::kMaxPayload, VEK_OK}, Case{"1 KiB", 1024, VEK_E_TIMEOUT}}) {
        SCOPED_TRACE(c.name);
        const std::string bytes = PatternBytes(c.size);
        WriteWholeFile(file, bytes);
        EXPECT_EQ(vek_file_download(1, file.c_str(), nullptr, nullptr), c.expected);
        // After a timeout the controller is still applying, so the test waits for it to finish
        // before the next transfer is sent.
        if (c.expected != VEK_OK) {
            std::this_thread::sleep_for(2 * std::chrono::milliseconds(kTimeoutMs)); // the controller finishes
        }
        // Data downloads must follow the same rule as file downloads.
        EXPECT_EQ(vek_data_download(1, bytes.data(), static_cast<int>(bytes.size()), 0, 0), c.expected);
        if (c.expected != VEK_OK) {
            std::this_thread::sleep_for(2 * std::chrono::milliseconds(kTimeoutMs));
        }
    }
}

TEST_F(TransferTest, UploadReplacesTargetsWithNamesUpToTheLimit)
{
    const std::string content = PatternBytes(1000);
    Server([&](FileServer& server) { return server.uploadFile = content; });
    std::string twoByteCharacters;
    for (int i = 0; i < 127; ++i) {
        twoByteCharacters += "\xC3\xA9"; // e with an acute accent
    }
    // Name lengths in bytes are 244, 245 and 255, and 1 + 2 × 127 = 255 for the last, which uses
    // two-byte characters.
    std::vector<std::string> names = {std::string(240, 'n') + ".txt", std::string(241, 'n') + ".txt",
                                      std::string(251, 'n') + ".txt", "a" + twoByteCharacters};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const fs::path target = m_dir / name;
        ASSERT_EQ(vek_file_upload(1, target.c_str(), VEK_UPLOAD_LAST_CNC, nullptr, nullptr), VEK_OK);
        // Each upload writes the whole content into the target.
        EXPECT_TRUE(ReadWholeFile(target) == content);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FilesInDir(), names); // no temporary file left behind
}

TEST_F(TransferTest, UploadWritesTheWholeFileWithProgress)
{
    const std::string content = PatternBytes(2 * vek::wire::kChunk + 77);
    Server([&](FileServer& server) { return server.uploadFile = content; });
    const fs::path target = m_dir / "lastcnc.txt";
    // Two chunks plus 77 bytes takes three chunk requests, each reported as progress.
    ASSERT_EQ(vek_file_upload(1, target.c_str(), VEK_UPLOAD_LAST_CNC, RecordProgress, RecordMessage), VEK_OK);
    EXPECT_TRUE(ReadWholeFile(target) == content);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"lastcnc.txt"});
}

TEST_F(TransferTest, FailedUploadLeavesNoHalfFileAndTheTargetUnchanged)
{
    Server([](FileServer& server) { return server.uploadFile = PatternBytes(3 * vek::wire::kChunk); });
    const fs::path fresh = m_dir / "dbglog.txt";
    const fs::path existing = m_dir / "upload.cfg";
    WriteWholeFile(existing, "old configuration");

    // VEK_UPLOAD_DEBUG_LOG is refused at the begin request, and the fresh target must not be
    // created.
    EXPECT_EQ(vek_file_upload(1, fresh.c_str(), VEK_UPLOAD_DEBUG_LOG, RecordProgress, nullptr),
              VEK_E_REFUSED);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));

    Recorded() = {};
    // The first chunk is served, and the request for the second drops the connection.
    Server([](FileServer& server) { return server.dropAtOffset = vek::wire::kChunk; });
    EXPECT_EQ(vek_file_upload(1, existing.c_str(), VEK_UPLOAD_LAST_CNC, RecordProgress, nullptr), VEK_E_IO);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));
    // The existing target keeps its old content after the failed upload.
    EXPECT_EQ(ReadWholeFile(existing), "old configuration");

    EXPECT_EQ(
        vek_file_upload(1, (m_dir / "no" / "such" / "dir").c_str(), VEK_UPLOAD_LAST_CNC, nullptr, nullptr),
        VEK_E_FILE);
    // Only the file the test wrote remains, so no failure left a partial or temporary file.
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"upload.cfg"});
}

TEST_F(TransferTest, UploadRefusesAControllerThatSendsMoreThanItAnnounced)
{
    // The begin request announces 10 bytes, but every chunk reply holds 11.
    m_controller.SetHandler([](const Frame& request) {
        if (request.op == vek::wire::kOpFileUploadBegin) {
            std::string size;
            vek::wire::AppendU64(size, 10);
            return CFakeController::Reply(request, size);
        }
        return CFakeController::Reply(request, std::string(11, 'x'));
    });
    const fs::path target = m_dir / "LastCmd.txt";
    // Receiving more bytes than announced is a protocol error, and no target is created.
    EXPECT_EQ(vek_file_upload(1, target.c_str(), VEK_UPLOAD_LAST_COMMANDS, nullptr, nullptr), VEK_E_PROTOCOL);
    EXPECT_FALSE(fs::exists(target));

    m_controller.SetHandler([](const Frame& request) {
        if (request.op == vek::wire::kOpFileUploadBegin) {
            std::string size;
            vek::wire::AppendU64(size, 10);
            return CFakeController::Reply(request, size);
        }
        return CFakeController::Reply(request); // empty before the end: would loop forever
    });
    EXPECT_EQ(vek_file_upload(1, target.c_str(), VEK_UPLOAD_LAST_COMMANDS, nullptr, nullptr), VEK_E_PROTOCOL);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(TransferTest, UploadedDataStaysWithTheLinkUntilItsNextUploadOrClose)
{
    char* data = nullptr;
    int length = -1;
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    ASSERT_NE(data, nullptr);
    // The default uploadData is 11 bytes with an embedded zero, and the library adds a terminating
    // zero after them.
    ASSERT_EQ(length, 11);
    EXPECT_EQ(std::string(data, 11), std::string("1 2 3\n\0tail", 11));
    EXPECT_EQ(data[11], '\0');
    // Only the link that holds the data frees it, and only once.
    EXPECT_EQ(vek_data_free(2, data), VEK_E_ARG);
    EXPECT_EQ(vek_data_free(1, data), VEK_OK);
    EXPECT_EQ(vek_data_free(1, data), VEK_E_ARG);
    EXPECT_EQ(vek_data_free(1, nullptr), VEK_OK);

    // A failed upload hands out nothing and lets go of the last data.
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    char* refused = data;
    // The controller refuses kind 3. The out pointer is set to null and the length to 0, although
    // the pointer held a non-null value.
    EXPECT_EQ(vek_data_upload(1, &refused, &length, 3, 0, 0), VEK_E_REFUSED);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(length, 0);
    // The refused upload freed the data kept from the previous one, so freeing it now is an
    // argument error.
    EXPECT_EQ(vek_data_free(1, data), VEK_E_ARG);

    // Closing the link frees what it kept.
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    EXPECT_EQ(vek_close(1), VEK_OK);
    EXPECT_EQ(vek_data_free(1, data), VEK_E_ARG);
    // A null out pointer is rejected with VEK_E_ARG.
    EXPECT_EQ(vek_data_upload(1, nullptr, &length, VEK_DATA_GATHER, 0, 0), VEK_E_ARG);
}

TEST_F(TransferTest, DataOfTwentyMillionBytesGoesBothWaysInChunks)
{
    const std::string bytes = PatternBytes(20000000);
    ASSERT_EQ(vek_data_download(1, bytes.data(), static_cast<int>(bytes.size()), 0, 0), VEK_OK);
    // A data download announces its size with no name and sets only dataEnded, not ended.
    Server([&](FileServer& server) {
        EXPECT_EQ(server.announcedSize, bytes.size());
        EXPECT_TRUE(server.announcedName.empty());
        EXPECT_TRUE(server.dataEnded);
        EXPECT_FALSE(server.ended);
        EXPECT_TRUE(server.received == bytes);
        // The received bytes are moved into uploadData so the upload returns them.
        server.uploadData = std::move(server.received);
        return 0;
    });
    char* data = nullptr;
    int length = 0;
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    ASSERT_EQ(length, static_cast<int>(bytes.size()));
    EXPECT_TRUE(std::string_view(data, bytes.size()) == bytes);
    EXPECT_EQ(data[length], '\0');
    // Whole frames each way: 20 chunks down, 20 up.
    const std::vector<Frame> requests = m_controller.Requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const Frame& r) { return r.op == vek::wire::kOpFileDownloadChunk; }),
              20);
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const Frame& r) { return r.op == vek::wire::kOpFileUploadChunk; }),
              20);
}

TEST_F(TransferTest, DataTransfersOfNothingAndRefusedOnes)
{
    // A null buffer with length 0 is accepted, and the transfer still reaches its end request with
    // nothing received.
    ASSERT_EQ(vek_data_download(1, nullptr, 0, 0, 0), VEK_OK);
    EXPECT_TRUE(Server([](FileServer& server) { return server.dataEnded && server.received.empty(); }));
    Server([](FileServer& server) { return server.uploadData.clear(); });
    char* data = nullptr;
    int length = -1;
    // An empty upload still hands out a non-null, zero-terminated buffer with length 0.
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(data[0], '\0');

    Server([](FileServer& server) { return server.endStatus = VEK_E_REFUSED; });
    const std::string program = "open prog 1\nG01 X1\nclose\n";
    // The controller's end status becomes the call's result.
    EXPECT_EQ(vek_data_download(1, program.data(), static_cast<int>(program.size()), 0, 0), VEK_E_REFUSED);
}

TEST_F(TransferTest, DataUploadRefusesWhatItCannotTakeWhole)
{
    struct Case
    {
        const char* name;
        std::uint64_t announced;
        std::string sent; // every chunk's reply
        int expected;
    };
    // 2^40 bytes is over the library's limit and gives VEK_E_TOOBIG. Eleven bytes against 10
    // announced, and an empty reply before 10 bytes, both give VEK_E_PROTOCOL.
    const Case cases[] = {
        {"more than the library takes", std::uint64_t{1} << 40, "x", VEK_E_TOOBIG},
        {"more than announced", 10, std::string(11, 'x'), VEK_E_PROTOCOL},
        {"nothing before the end", 10, "", VEK_E_PROTOCOL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler keeps a reference to c, which lives in the array for the whole loop.
        m_controller.SetHandler([&c](const Frame& request) {
            if (request.op == vek::wire::kOpDataUploadBegin) {
                std::string size;
                vek::wire::AppendU64(size, c.announced);
                return CFakeController::Reply(request, size);
            }
            return CFakeController::Reply(request, c.sent);
        });
        // Starts as a non-null value (its own address), so the check below shows the call sets it
        // to null on failure.
        char* data = reinterpret_cast<char*>(&data);
        int length = -1;
        EXPECT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), c.expected);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(length, 0);
    }
    // A connection that drops halfway.
    m_controller.SetHandler([this](const Frame& request) { return m_server.Handle(request); });
    Server([](FileServer& server) {
        server.uploadData = PatternBytes(3 * vek::wire::kDataChunk);
        return server.dropAtOffset = vek::wire::kDataChunk;
    });
    char* data = nullptr;
    int length = -1;
    EXPECT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_E_IO);
    EXPECT_EQ(data, nullptr);
}

TEST_F(TransferTest, AThousandUploadsNobodyFreesDoNotGrowTheHeap)
{
    Server([](FileServer& server) { return server.uploadData = PatternBytes(vek::wire::kChunk + 1); });
    char* data = nullptr;
    int length = 0;
    // One upload runs before the measurement, so the baseline already includes one kept copy.
    ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    const std::size_t before = HeapInUse();
    // Each upload replaces the data the link kept from the previous one, with no vek_data_free in
    // between.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(vek_data_upload(1, &data, &length, VEK_DATA_GATHER, 0, 0), VEK_OK);
    }
    // Leaked, the copies would take 64 MB; the fake controller's record of
    // the requests takes a few hundred kB.
    EXPECT_LT(HeapInUse(), before + (4u << 20));
}

TEST_F(TransferTest, DataDownloadCarriesTheBytes)
{
    const std::string table = std::string("P1=0.001\n\0P2", 12);
    ASSERT_EQ(vek_data_download(1, table.data(), static_cast<int>(table.size()), 0, 0), VEK_OK);
    const std::vector<Frame> requests = m_controller.Requests();
    // Twelve bytes fit in one chunk, so there are three requests: begin, one chunk holding all the
    // bytes (including the inner zero), then end.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].op, vek::wire::kOpDataDownloadBegin);
    EXPECT_EQ(requests[1].payload, table);
    EXPECT_EQ(requests[2].op, vek::wire::kOpDataDownloadEnd);
}

} // namespace
} // namespace vektest
