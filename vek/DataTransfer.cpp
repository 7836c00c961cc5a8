/*
 * Moves blocks that live in memory through a CConnection, each step one request/reply exchange. A
 * download announces the size, sends the block in pieces of at most wire::kDataChunk, then sends
 * an end request whose wait grows with the block, since the controller applies it before replying.
 * An upload asks for a kind, receives the size (checked against kMaxDataSize), then asks for
 * pieces by offset until that many bytes are in. The first failing exchange stops the sequence and
 * its status is returned.
 */
#include "vek/DataTransfer.h"

#include "vek/wire/Payload.h"

#include <algorithm>

namespace vek {
namespace {

int SendChunks(CConnection& connection, std::string_view data)
{
    while (!data.empty()) {
        // The last piece may be shorter: a block of two and a half chunks goes out as three
        // requests, the third half a chunk.
        const std::size_t size = std::min<std::size_t>(data.size(), wire::kDataChunk);
        wire::Frame reply;
        const int status = connection.Exchange(
            wire::MakeRequest(wire::kOpFileDownloadChunk, std::string(data.substr(0, size))), reply, nullptr);
        if (status != VEK_OK) {
            return status;
        }
        // The sent piece is dropped only once the controller has acknowledged it.
        data.remove_prefix(size);
    }
    return VEK_OK;
}

int BeginUpload(CConnection& connection, int kind, std::uint64_t& size)
{
    std::string payload;
    wire::AppendU32(payload, static_cast<std::uint32_t>(kind));
    wire::Frame reply;
    const int status =
        connection.Exchange(wire::MakeRequest(wire::kOpDataUploadBegin, std::move(payload)), reply, nullptr);
    if (status != VEK_OK) {
        return status;
    }
    std::string_view in = reply.payload;
    // The reply must be exactly one u64; anything after it is a protocol error.
    if (!wire::TakeU64(in, size) || !in.empty()) {
        return VEK_E_PROTOCOL;
    }
    // An oversized block is refused before a single chunk is fetched.
    return size > kMaxDataSize ? VEK_E_TOOBIG : VEK_OK;
}

int FetchChunks(CConnection& connection, std::uint64_t size, std::string& data)
{
    // The size is bounded, and taking it at once spares copying a large
    // block again and again as it grows.
    data.reserve(static_cast<std::size_t>(size));
    while (data.size() < size) {
        std::string payload;
        // Each request names the offset reached so far and the most bytes wanted; kDataChunk as
        // the reply hint lets the wait cover a full chunk on a slow line.
        wire::AppendU64(payload, data.size());
        wire::AppendU32(payload, wire::kDataChunk);
        wire::Frame reply;
        const int status =
            connection.Exchange(wire::MakeRequest(wire::kOpFileUploadChunk, std::move(payload)), reply,
                                nullptr, wire::kDataChunk);
        if (status != VEK_OK) {
            return status;
        }
        // An empty piece would loop forever; a piece longer than asked for, or one running past
        // the announced size, is a protocol error.
        if (reply.payload.empty() || reply.payload.size() > wire::kDataChunk ||
            reply.payload.size() > size - data.size()) {
            return VEK_E_PROTOCOL;
        }
        data += reply.payload;
    }
    return VEK_OK;
}

} // namespace

int DownloadData(CConnection& connection, std::string_view data)
{
    // Checked before the controller is contacted.
    if (data.size() > kMaxDataSize) {
        return VEK_E_TOOBIG;
    }
    std::string begin;
    wire::AppendU64(begin, data.size());
    wire::Frame reply;
    int status =
        connection.Exchange(wire::MakeRequest(wire::kOpDataDownloadBegin, std::move(begin)), reply, nullptr);
    if (status == VEK_OK) {
        status = SendChunks(connection, data);
    }
    if (status == VEK_OK) {
        // The controller applies the data before it replies to the end.
        status =
            connection.Exchange(wire::MakeRequest(wire::kOpDataDownloadEnd), reply, nullptr, 0, data.size());
    }
    return status;
}

int UploadData(CConnection& connection, int kind, std::string& data)
{
    // Cleared first, so `data` holds only this block.
    data.clear();
    std::uint64_t size = 0;
    int status = BeginUpload(connection, kind, size);
    if (status == VEK_OK) {
        status = FetchChunks(connection, size, data);
    }
    if (status != VEK_OK) {
        // Swapping with an empty string also releases the capacity reserved for the block, which
        // clear() would keep.
        std::string().swap(data);
    }
    return status;
}

} // namespace vek
