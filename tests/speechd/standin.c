// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

/* A stand-in of libspeechd for the desktop's speech tests: the calls the
   game makes, recorded in order ("open tessaly", "language ru", "say 3 TEXT",
   "cancel", "close"), with hooks for the test to make saying hang until it
   lets go, or the connection fail as without a speech service. */

#include <pthread.h>
#include <stdio.h>
#include <string.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t released = PTHREAD_COND_INITIALIZER;
static char calls[65536];
static size_t used;
static int holding;
static int refuse;
static int connection;

static void note(const char* what, const char* text) {
    pthread_mutex_lock(&lock);
    int n = snprintf(calls + used, sizeof calls - used, "%s%s%s\n", what, text ? " " : "",
                     text ? text : "");
    if (n > 0 && used + (size_t)n < sizeof calls)
        used += (size_t)n;
    pthread_mutex_unlock(&lock);
}

void* spd_open(const char* client, const char* name, const char* user, int mode) {
    (void)name;
    (void)user;
    (void)mode;
    note("open", client);
    return refuse ? NULL : &connection;
}

int spd_set_language(void* c, const char* language) {
    (void)c;
    note("language", language);
    return 0;
}

int spd_say(void* c, int priority, const char* text) {
    (void)c;
    char head[16];
    snprintf(head, sizeof head, "say %d", priority);
    note(head, text);
    pthread_mutex_lock(&lock);
    while (holding)
        pthread_cond_wait(&released, &lock);
    pthread_mutex_unlock(&lock);
    return 0;
}

int spd_cancel(void* c) {
    (void)c;
    note("cancel", NULL);
    return 0;
}

void spd_close(void* c) {
    (void)c;
    note("close", NULL);
}

/* The test's side. */
void standin_reset(int refuseConnection) {
    pthread_mutex_lock(&lock);
    used = 0;
    calls[0] = 0;
    refuse = refuseConnection;
    pthread_mutex_unlock(&lock);
}

void standin_hold(int hold) {
    pthread_mutex_lock(&lock);
    holding = hold;
    pthread_cond_broadcast(&released);
    pthread_mutex_unlock(&lock);
}

/* Copies the calls so far into out (size bytes, terminated). */
void standin_calls(char* out, size_t size) {
    pthread_mutex_lock(&lock);
    snprintf(out, size, "%s", calls);
    pthread_mutex_unlock(&lock);
}
