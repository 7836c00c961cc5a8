/* The VEK controller access library: a C interface over a serial line, TCP/IP
 * or the local PCIE stand-in. Every entry point returns 0 on success and a
 * non-zero status otherwise (see VEK_E_*), and takes the link number first.
 * Calls on one link are serialised inside the library, so threads may share a
 * link. Every wait for the controller ends after a timeout: 3000 ms, or the
 * value of the environment variable VEK_TIMEOUT_MS read when a link is
 * configured, lengthened where the work takes longer (a large download the
 * controller must apply, a long reply on a slow serial line; see PROTOCOL.md,
 * "Time limits"). */
#ifndef VEK_VEK_H
#define VEK_VEK_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VEK_API __attribute__((visibility("default")))
#else
#define VEK_API
#endif

enum
{
    VEK_OK = 0,
    VEK_E_ARG = 1,      /* bad argument (unknown link, malformed parameter text, null pointer) */
    VEK_E_NOT_OPEN = 2, /* the link is not configured or not open */
    VEK_E_CONNECT = 3,  /* the transport could not be opened */
    VEK_E_TIMEOUT = 4,  /* no complete reply within the timeout */
    VEK_E_IO = 5,       /* the connection dropped or a read/write failed */
    VEK_E_PROTOCOL = 6, /* the peer sent a malformed or oversized frame */
    VEK_E_REFUSED = 7,  /* the controller refused the request */
    VEK_E_FILE = 8,     /* a local file could not be read or written */
    VEK_E_TOOBIG = 9    /* a text or file exceeds the protocol limits */
};

enum
{
    VEK_COMM_RS232 = 0,
    VEK_COMM_TCP = 1,
    VEK_COMM_PCIE = 2
};

/* Upload kinds of vek_file_upload. */
enum
{
    VEK_UPLOAD_CONFIG = 0,
    VEK_UPLOAD_CONFIG_ALL = 1,
    VEK_UPLOAD_LAST_CNC = 5,
    VEK_UPLOAD_DEBUG_LOG = 6,
    VEK_UPLOAD_LAST_COMMANDS = 7,
    VEK_UPLOAD_CORE_DUMP = 8
};

/* Data upload kind of vek_data_upload: the gathered samples. */
enum
{
    VEK_DATA_GATHER = 4
};

/* Progress in percent, 0 to 100. */
typedef void (*vek_progress_cb)(int percent);
/* A message from a transfer: level 0 information, 1 warning, other error. */
typedef void (*vek_message_cb)(const char* text, int level);

/* type: VEK_COMM_*. RS232: port N names the serial device (see README),
 * param "115200,N,8,1". TCP: param is the IPv4 address, port the TCP port.
 * PCIE: the local socket (param when it starts with '/', else the default). */
VEK_API int vek_config(int link, int type, int port, const char* param);
VEK_API int vek_open(int link);
VEK_API int vek_close(int link);
/* Sends one command (no line end) and copies the reply, NUL-terminated and cut
 * to size - 1 bytes, into reply. */
VEK_API int vek_get_response(int link, const char* command, char* reply, int size);
/* Sends one line without waiting for a reply text. */
VEK_API int vek_send_line(int link, const char* line);
/* Sends a block of data (motion program text, compensation table) of any
 * length up to 256 MiB; it moves in chunks and the controller applies it once
 * all has arrived. */
VEK_API int vek_data_download(int link, const char* data, int length, int reserved1, int reserved2);
/* Fetches data of the given kind (up to 256 MiB, in chunks). *data is
 * NUL-terminated after *length bytes and belongs to the library: the link
 * keeps the data of its last upload until the next vek_data_upload on that
 * link (successful or not) overwrites or frees it, or vek_close frees it. The
 * caller need not free it, and must copy what it wants to keep before
 * either. */
VEK_API int vek_data_upload(int link, char** data, int* length, int kind, int reserved1, int reserved2);
/* Frees the data of the link's last upload early. A null pointer is accepted;
 * any pointer other than that data (an older upload's, another link's) gives
 * VEK_E_ARG and is left alone. */
VEK_API int vek_data_free(int link, char* data);
/* The library's version text, e.g. "1.0.0". */
VEK_API int vek_get_version(int link, char* text, int size);
/* The streamed command buffer: open, close, and how many commands it holds. */
VEK_API int vek_buffer_open(int link);
VEK_API int vek_buffer_close(int link);
VEK_API int vek_buffer_getcmdcnt(int link, int* count);
/* I/O words; group is 1 on every controller so far. */
VEK_API int vek_gpin_read(int link, int group, unsigned int* word);
VEK_API int vek_gpout_read(int link, int group, unsigned int* word);
VEK_API int vek_gpout_write(int link, int group, unsigned int word);
VEK_API int vek_l32exin_read(int link, int group, unsigned int* word);
VEK_API int vek_l32exout_read(int link, int group, unsigned int* word);
VEK_API int vek_l32exout_write(int link, int group, unsigned int word);
VEK_API int vek_h24exin_read(int link, int group, unsigned int* word);
VEK_API int vek_h24exout_read(int link, int group, unsigned int* word);
VEK_API int vek_h24exout_write(int link, int group, unsigned int word);
/* Sends a local file (configuration, PLC library, application or ROM archive). */
VEK_API int vek_file_download(int link, const char* path, vek_progress_cb progress, vek_message_cb message);
/* Fetches a file of the given upload kind into path. */
VEK_API int vek_file_upload(int link, const char* path, int kind, vek_progress_cb progress,
                            vek_message_cb message);
/* Sets a PWM channel: frequency in Hz and duty cycle in percent. */
VEK_API int vek_do_cpwm(int link, int channel, double frequency, double duty);
/* Sends a galvanometer correction file. */
VEK_API int vek_gm_load_corfile(int link, const char* path, vek_progress_cb progress, vek_message_cb message);
/* Streams CNC text: start opens the buffer, send adds one line, end closes it. */
VEK_API int vek_cnc_start(int link);
VEK_API int vek_cnc_send(int link, const char* line);
VEK_API int vek_cnc_end(int link);

#ifdef __cplusplus
}
#endif
#endif
