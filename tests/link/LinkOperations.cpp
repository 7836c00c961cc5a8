/*
 * Builds the table that GuardMatrixTest runs in every link state: each entry names an operation,
 * runs it once on a link, gives the one library call it should record and says whether the guard
 * applies. The call texts follow the scripted library's record format, entry name and arguments,
 * with strings quoted and callbacks shown as set or null. Entries ending in false are unguarded
 * and reach the library whether the link is closed, offline or open.
 */
#include "tests/link/LinkTestSupport.h"

namespace {

// Non-null callbacks, so the record shows set for the one passed and null for the one left out.
void IgnoreProgress(int)
{
}
void IgnoreMessage(const char*, int)
{
}

} // namespace

// Names become parts of test names, so each must stay unique and made of identifier characters.
std::vector<LinkOperation> AllLinkOperations()
{
    using Link = CControllerLink;
    return {
        {"Query",
         [](Link& l) {
             char reply[256] = {};
             return l.Query("#1j+", reply, 256);
         },
         R"(vek_get_response(1,"#1j+",256))"},
        {"QueryText",
         [](Link& l) {
             std::string reply;
             return l.Query(std::string("I100"), reply);
         },
         R"(vek_get_response(1,"I100",256))"},
        {"Execute", [](Link& l) { return l.Execute("save"); }, R"(vek_get_response(1,"save",256))"},
        {"SendLine", [](Link& l) { return l.SendLine("open prog 1"); }, R"(vek_send_line(1,"open prog 1"))"},
        {"DownloadData", [](Link& l) { return l.DownloadData("P1=1", 4, 0, 0); },
         R"(vek_data_download(1,"P1=1",4,0,0))"},
        {"UploadData",
         [](Link& l) {
             char* data = nullptr;
             int32_t length = 0;
             // VEK_DATA_GATHER appears as 4 in the expected call text.
             return l.UploadData(&data, &length, VEK_DATA_GATHER, 0, 0);
         },
         "vek_data_upload(1,4,0,0)"},
        {"DownloadFile", [](Link& l) { return l.DownloadFile("/tmp/plc.so", IgnoreProgress, nullptr); },
         R"(vek_file_download(1,"/tmp/plc.so",set,null))"},
        {"UploadFile", [](Link& l) { return l.UploadFile("upload.cfg", 0, nullptr, IgnoreMessage); },
         R"(vek_file_upload(1,"upload.cfg",0,null,set))"},
        {"ReadGeneralInputs",
         [](Link& l) {
             uint32_t word = 0;
             return l.ReadGeneralInputs(word);
         },
         "vek_gpin_read(1,1)"},
        {"ReadExtInputsLow32",
         [](Link& l) {
             uint32_t word = 0;
             return l.ReadExtInputsLow32(word);
         },
         "vek_l32exin_read(1,1)", false},
        {"ReadExtInputsHigh24",
         [](Link& l) {
             uint32_t word = 0;
             return l.ReadExtInputsHigh24(word);
         },
         "vek_h24exin_read(1,1)", false},
        {"ReadExtOutputsLow32",
         [](Link& l) {
             uint32_t word = 0;
             return l.ReadExtOutputsLow32(word);
         },
         "vek_l32exout_read(1,1)", false},
        {"ReadExtOutputsHigh24",
         [](Link& l) {
             uint32_t word = 0;
             return l.ReadExtOutputsHigh24(word);
         },
         "vek_h24exout_read(1,1)", false},
        {"WriteExtOutputsLow32", [](Link& l) { return l.WriteExtOutputsLow32(0x12345678u); },
         "vek_l32exout_write(1,1,305419896)", false},
        {"WriteExtOutputsHigh24", [](Link& l) { return l.WriteExtOutputsHigh24(0xFFFFFFu); },
         "vek_h24exout_write(1,1,16777215)", false},
        {"ReadGeneralOutputs",
         [](Link& l) {
             uint32_t word = 0;
             return l.ReadGeneralOutputs(word);
         },
         R"(vek_get_response(1,"*GPOUT1",256))", false},
        {"WriteGeneralOutputs", [](Link& l) { return l.WriteGeneralOutputs(5); },
         R"(vek_get_response(1,"*GPOUT1=5",256))", false},
        // Busy reply scripted by the tests that use this table.
        {"QueryPR", [](Link& l) { return l.QueryPR(); }, R"(vek_get_response(1,"PR",49))", false},
    };
}
