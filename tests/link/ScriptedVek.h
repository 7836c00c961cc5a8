#pragma once

// Control functions of the scripted controller library (libvek_scripted.so and
// its variants). The library exports the controller library's entry points,
// records every call with its arguments and answers as the test scripted it.
// Tests reach these through dlsym on the library's handle (ScriptedVekControl),
// so that the link loads the library through its ordinary path.
//
// Calls are recorded as text, e.g. vek_get_response(1,"ver",128) or
// vek_gpin_read(1,1); a null callback or text is written null.
// Unscripted commands get an empty reply and status 0; unscripted entry points
// return 0 and read words as 0.

#ifdef __cplusplus
extern "C" {
#endif

// Forgets calls, replies, statuses, words, upload data and delay.
void scripted_reset(void);
// The reply and status vek_get_response gives for command. The reply is copied
// into the caller's buffer also when the status is not 0.
void scripted_set_reply(const char* command, const char* reply, int status);
// The status an entry point other than vek_get_response returns, by name.
void scripted_set_status(const char* entry, int status);
// The word a reading entry point (vek_gpin_read, ...) gives, by name.
void scripted_set_word(const char* entry, unsigned int word);
// The data vek_data_upload hands out: a copy per link that stays valid until
// the link's next vek_data_upload, vek_close or vek_data_free, as with the
// real library.
void scripted_set_upload_data(const char* data);
// Every call stays this long inside the library.
void scripted_set_delay_ms(int milliseconds);

int scripted_call_count(void);
// Copies the text of call index (NUL-terminated, cut to size - 1); 0 on success.
int scripted_call_text(int index, char* text, int size);
// Monotonic clock nanoseconds at which call index entered and left; 0 on success.
int scripted_call_times(int index, long long* entered, long long* left);
// The most calls that were inside the library at once.
int scripted_max_concurrency(void);

#ifdef __cplusplus
}
#endif
