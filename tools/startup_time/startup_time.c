/*
 * startup_time: how long a program takes from launch until its first top-level window is on
 * the screen and until it has stopped working, and how much memory it took on the way.
 *
 *   startup_time [-n runs] [-w warm-up runs] [-q quiet ms] [-t timeout ms] -- program [args...]
 *
 * Meant for an X server with no window manager (Xvfb started with -br, so that the screen is
 * black): a top-level window is then mapped straight on the root window, which reports it to
 * us as MapNotify. For each run the tool
 *   1. notes the time and starts the program (fork + exec, output to /dev/null);
 *   2. waits for the MapNotify of a top-level window of that process (its _NET_WM_PID): mapped;
 *   3. watches the window with the X DAMAGE extension and, each time the program has drawn
 *      into it, reads its pixels; once any pixel is not black the program has drawn its first
 *      frame (Qt maps its windows without a background, so until then the window shows the
 *      black of the root window): painted. Waiting for damage instead of polling the pixels
 *      keeps the tool off the CPU while the program starts;
 *   4. samples the CPU time of all the threads of the program's whole process tree (the
 *      program and every process below it, found through /proc/<pid>/task/<tid>/children;
 *      /proc/<pid>/task/<tid>/schedstat, in nanoseconds) every 2 ms from the start; the
 *      program is quiet at the last sample that saw that CPU time change, once the following
 *      quiet time (-q, 100 ms by default) has passed without any change: quiet. A helper
 *      process that the program starts, or that ends, is part of it;
 *   5. asks the window to close (WM_DELETE_WINDOW) and reaps the process. The peak resident
 *      size is the tree's: the program's own from wait4's rusage (what time -v reports), and
 *      the largest resident size (VmHWM) read of each process below it, every 10 ms and once
 *      more at quiet, added up. Summing each process's peak counts the libraries they share
 *      once per process, as adding up ps's RSS column would.
 * Warm-up runs are made first and not counted. One line per run goes to stderr; the last line
 * on stdout holds the medians: "mapped_ms painted_ms quiet_ms peak_rss_kib".
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int ignore_x_errors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error; /* a window may vanish between the event and our request */
    return 0;
}

static long window_pid(Display *display, Window window)
{
    Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != NULL) {
        if (format == 32 && count == 1) {
            pid = (long)*(unsigned long *)data;
        }
        XFree(data);
    }
    return pid;
}

/* True when any pixel of the image is not black. */
static int drawn(XImage *image)
{
    const unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
    if (image->bits_per_pixel == 32) {
        for (int y = 0; y < image->height; y += 1) {
            const uint32_t *row =
                (const uint32_t *)(image->data + (size_t)y * (size_t)image->bytes_per_line);
            for (int x = 0; x < image->width; x += 1) {
                if (row[x] & colour) {
                    return 1;
                }
            }
        }
        return 0;
    }
    for (int y = 0; y < image->height; y += 1) {
        for (int x = 0; x < image->width; x += 1) {
            if (XGetPixel(image, x, y) & colour) {
                return 1;
            }
        }
    }
    return 0;
}

/* Reads a window's pixels. Through shared memory where the server offers it: a plain GetImage
 * of a large window has the server copy megabytes into a reply, which on a small machine
 * delays the very program being measured. */
struct grabber {
    Display *display;
    int use_shm;
    XShmSegmentInfo segment;
    XImage *image; /* shared-memory image, kept for the runs while the size fits */
};

static void grabber_release(struct grabber *grab)
{
    if (grab->image != NULL) {
        XShmDetach(grab->display, &grab->segment);
        XSync(grab->display, False);
        XDestroyImage(grab->image);
        shmdt(grab->segment.shmaddr);
        grab->image = NULL;
    }
}

static XImage *shm_image(struct grabber *grab, const XWindowAttributes *attributes)
{
    if (grab->image != NULL && grab->image->width == attributes->width &&
        grab->image->height == attributes->height && grab->image->depth == attributes->depth) {
        return grab->image;
    }
    grabber_release(grab);
    XImage *image = XShmCreateImage(grab->display, attributes->visual, (unsigned)attributes->depth,
                                    ZPixmap, NULL, &grab->segment, (unsigned)attributes->width,
                                    (unsigned)attributes->height);
    if (image == NULL) {
        return NULL;
    }
    grab->segment.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)image->height,
                                 IPC_CREAT | 0600);
    if (grab->segment.shmid < 0) {
        XDestroyImage(image);
        return NULL;
    }
    grab->segment.shmaddr = image->data = shmat(grab->segment.shmid, NULL, 0);
    shmctl(grab->segment.shmid, IPC_RMID, NULL); /* freed once both sides have let go */
    if (grab->segment.shmaddr == (char *)-1) {
        image->data = NULL;
        XDestroyImage(image);
        return NULL;
    }
    grab->segment.readOnly = False;
    if (!XShmAttach(grab->display, &grab->segment)) {
        shmdt(grab->segment.shmaddr);
        image->data = NULL;
        XDestroyImage(image);
        return NULL;
    }
    grab->image = image;
    return image;
}

/* True once the window shows anything but black. */
static int painted(struct grabber *grab, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(grab->display, window, &attributes) ||
        attributes.map_state != IsViewable) {
        return 0;
    }
    if (grab->use_shm) {
        XImage *image = shm_image(grab, &attributes);
        if (image != NULL && XShmGetImage(grab->display, window, image, 0, 0, AllPlanes)) {
            return drawn(image);
        }
    }
    XImage *image = XGetImage(grab->display, window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    const int differs = drawn(image);
    XDestroyImage(image);
    return differs;
}

/* Waits up to timeout_ms for an X event; returns 1 when one is queued. */
static int wait_event(Display *display, double timeout_ms)
{
    if (XPending(display)) {
        return 1;
    }
    struct pollfd fd = {.fd = ConnectionNumber(display), .events = POLLIN};
    int ready = poll(&fd, 1, timeout_ms < 0 ? 0 : (int)timeout_ms);
    return ready > 0 && XPending(display);
}

static void ask_to_close(Display *display, Window window)
{
    XEvent message;
    memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

/* A program's process tree: the program and every process it started, and they started. */
enum { max_tree = 64 };
struct tree {
    int count;
    pid_t pids[max_tree];
};

/* Calls read(file, data) with /proc/<pid>/task/<thread>/<leaf> open, for each thread of the
 * process; a thread that has just ended is passed over. */
static void for_each_thread_file(pid_t pid, const char *leaf, void (*read)(FILE *, void *),
                                 void *data)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *tasks = opendir(path);
    if (tasks == NULL) {
        return;
    }
    struct dirent *task;
    while ((task = readdir(tasks)) != NULL) {
        if (task->d_name[0] == '.') {
            continue;
        }
        char file_path[sizeof path + sizeof task->d_name + 32];
        snprintf(file_path, sizeof file_path, "%s/%s/%s", path, task->d_name, leaf);
        FILE *file = fopen(file_path, "r");
        if (file == NULL) {
            continue;
        }
        read(file, data);
        fclose(file);
    }
    closedir(tasks);
}

static void read_children(FILE *file, void *data)
{
    struct tree *tree = data;
    int child;
    while (tree->count < max_tree && fscanf(file, "%d", &child) == 1) {
        tree->pids[tree->count++] = (pid_t)child;
    }
}

static void read_tree(pid_t root, struct tree *tree)
{
    tree->count = 1;
    tree->pids[0] = root;
    for (int i = 0; i < tree->count; i += 1) {
        /* A child is listed under the thread that started it. */
        for_each_thread_file(tree->pids[i], "children", read_children, tree);
    }
}

static void add_cpu_ns(FILE *file, void *data)
{
    unsigned long long on_cpu = 0;
    if (fscanf(file, "%llu", &on_cpu) == 1) {
        *(unsigned long long *)data += on_cpu;
    }
}

/* CPU time of all the threads of a process, in nanoseconds; 0 when it cannot be read. */
static unsigned long long process_cpu_ns(pid_t pid)
{
    unsigned long long total = 0;
    for_each_thread_file(pid, "schedstat", add_cpu_ns, &total);
    return total;
}

/* The largest resident size a process has had so far (VmHWM), in KiB; 0 when gone. */
static long process_peak_kib(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *file = fopen(path, "r");
    if (file == NULL) {
        return 0;
    }
    char line[256];
    long kib = 0;
    while (fgets(line, sizeof line, file) != NULL) {
        if (sscanf(line, "VmHWM: %ld", &kib) == 1) {
            break;
        }
    }
    fclose(file);
    return kib;
}

/* Notes when a program's process tree last used the CPU, sampling at most every sample_ms,
 * and the peak resident size of each process below the program (the program's own comes
 * from wait4) every peak_every samples. */
enum { sample_ms = 2, peak_every = 5, max_seen = 64 };
struct cpu_watch {
    pid_t pid;
    unsigned long long cpu_ns;
    double last_change_ms, next_sample_ms;
    int samples;
    int seen;
    pid_t seen_pids[max_seen];
    long seen_peak_kib[max_seen];
};

static void note_peaks(struct cpu_watch *watch, const struct tree *tree)
{
    for (int i = 1; i < tree->count; i += 1) {
        const long kib = process_peak_kib(tree->pids[i]);
        int k = 0;
        while (k < watch->seen && watch->seen_pids[k] != tree->pids[i]) {
            k += 1;
        }
        if (k == watch->seen) {
            if (watch->seen == max_seen) {
                continue;
            }
            watch->seen_pids[watch->seen] = tree->pids[i];
            watch->seen_peak_kib[watch->seen++] = 0;
        }
        if (kib > watch->seen_peak_kib[k]) {
            watch->seen_peak_kib[k] = kib;
        }
    }
}

static void cpu_sample(struct cpu_watch *watch)
{
    const double now = now_ms();
    if (now < watch->next_sample_ms) {
        return;
    }
    struct tree tree;
    read_tree(watch->pid, &tree);
    /* Any change counts: a thread or process that ends takes its CPU time out of the sum. */
    unsigned long long cpu_ns = 0;
    for (int i = 0; i < tree.count; i += 1) {
        cpu_ns += process_cpu_ns(tree.pids[i]);
    }
    if (cpu_ns != watch->cpu_ns) {
        watch->cpu_ns = cpu_ns;
        watch->last_change_ms = now;
    }
    if (watch->samples++ % peak_every == 0) {
        note_peaks(watch, &tree);
    }
    watch->next_sample_ms = now + sample_ms;
}

/* The peaks of the processes below the program, summed, in KiB, with the count of them. */
static long children_peak_kib(struct cpu_watch *watch, int *count)
{
    struct tree tree;
    read_tree(watch->pid, &tree);
    note_peaks(watch, &tree);
    long total = 0;
    for (int k = 0; k < watch->seen; k += 1) {
        total += watch->seen_peak_kib[k];
    }
    *count = watch->seen;
    return total;
}

/* How long to wait for X events before the next sample is due. */
static double until_sample(const struct cpu_watch *watch, double deadline)
{
    const double now = now_ms();
    const double next = watch->next_sample_ms < deadline ? watch->next_sample_ms : deadline;
    return next > now ? next - now : 0;
}

struct run {
    double mapped_ms, painted_ms, quiet_ms;
    long peak_rss_kib;          /* the whole tree's */
    long children_peak_rss_kib; /* of that, the processes below the program */
    int children;
};

static int damage_event_base;

static int one_run(Display *display, struct grabber *grab, char **argv, double timeout_ms,
                   double quiet_ms, struct run *out)
{
    Window root = DefaultRootWindow(display);
    /* Drop what earlier runs left in the queue. */
    XSync(display, True);

    const double start = now_ms();
    const double deadline = start + timeout_ms;
    pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return -1;
    }
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    struct cpu_watch cpu = {.pid = child, .last_change_ms = start, .next_sample_ms = start};

    Window window = None;
    int status = -1;
    while (window == None) {
        if (now_ms() >= deadline) {
            fprintf(stderr, "startup_time: no window within %.0f ms\n", timeout_ms);
            goto kill_child;
        }
        cpu_sample(&cpu);
        if (!wait_event(display, until_sample(&cpu, deadline))) {
            if (waitpid(child, &status, WNOHANG) == child) {
                fprintf(stderr, "startup_time: %s ended before showing a window\n", argv[0]);
                return -1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect &&
            window_pid(display, event.xmap.window) == (long)child) {
            window = event.xmap.window;
            out->mapped_ms = now_ms() - start;
        }
    }
    /* Whatever the program drew before the damage object existed is caught by the first look;
     * after that, look again only when it has drawn something. */
    Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    int seen = painted(grab, window);
    while (!seen) {
        if (now_ms() >= deadline) {
            fprintf(stderr, "startup_time: the window was never painted\n");
            XDamageDestroy(display, damage);
            goto kill_child;
        }
        cpu_sample(&cpu);
        if (!wait_event(display, until_sample(&cpu, deadline))) {
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damage_event_base + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            seen = painted(grab, window);
        }
    }
    XDamageDestroy(display, damage);
    out->painted_ms = now_ms() - start;

    while (now_ms() - cpu.last_change_ms < quiet_ms) {
        if (now_ms() >= deadline) {
            fprintf(stderr, "startup_time: %s never went quiet\n", argv[0]);
            goto kill_child;
        }
        usleep((useconds_t)(until_sample(&cpu, deadline) * 1000));
        cpu_sample(&cpu);
    }
    out->quiet_ms = cpu.last_change_ms - start;
    out->children_peak_rss_kib = children_peak_kib(&cpu, &out->children);

    ask_to_close(display, window);
    struct rusage usage;
    const double close_deadline = now_ms() + timeout_ms;
    while (now_ms() < close_deadline) {
        pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) {
            out->peak_rss_kib = usage.ru_maxrss + out->children_peak_rss_kib;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                fprintf(stderr, "startup_time: %s ended with status %d after the close\n", argv[0],
                        status);
                return -1;
            }
            return 0;
        }
        usleep(2000);
    }
    fprintf(stderr, "startup_time: %s did not end after its window was closed\n", argv[0]);

kill_child:
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

static int by_value(const void *a, const void *b)
{
    const double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median(double *values, int n)
{
    qsort(values, (size_t)n, sizeof *values, by_value);
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static void usage(void)
{
    fprintf(stderr, "usage: startup_time [-n runs] [-w warm-ups] [-q quiet ms] [-t timeout ms] -- "
                    "program [args...]\n");
    exit(2);
}

int main(int argc, char **argv)
{
    int runs = 7, warmups = 1;
    double quiet_ms = 100, timeout_ms = 20000;
    int opt;
    while ((opt = getopt(argc, argv, "n:w:q:t:")) != -1) {
        switch (opt) {
        case 'n':
            runs = atoi(optarg);
            break;
        case 'w':
            warmups = atoi(optarg);
            break;
        case 'q':
            quiet_ms = atof(optarg);
            break;
        case 't':
            timeout_ms = atof(optarg);
            break;
        default:
            usage();
        }
    }
    if (optind >= argc || runs < 1 || warmups < 0) {
        usage();
    }
    char **program = argv + optind;

    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "startup_time: cannot open the display (DISPLAY=%s)\n",
                getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 1;
    }
    XSetErrorHandler(ignore_x_errors);
    int damage_error_base;
    if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base)) {
        fprintf(stderr, "startup_time: the X server has no DAMAGE extension\n");
        return 1;
    }
    struct grabber grab = {.display = display, .use_shm = XShmQueryExtension(display)};
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    double *mapped = calloc((size_t)runs, sizeof *mapped);
    double *paint = calloc((size_t)runs, sizeof *paint);
    double *quiet = calloc((size_t)runs, sizeof *quiet);
    double *rss = calloc((size_t)runs, sizeof *rss);
    for (int i = -warmups; i < runs; i += 1) {
        struct run run = {0};
        if (one_run(display, &grab, program, timeout_ms, quiet_ms, &run) != 0) {
            return 1;
        }
        fprintf(stderr,
                "%s %d: mapped %.1f ms, painted %.1f ms, quiet %.1f ms, peak RSS %ld KiB "
                "(%d processes below it: %ld KiB)\n",
                i < 0 ? "warm-up" : "run", i < 0 ? i + warmups + 1 : i + 1, run.mapped_ms,
                run.painted_ms, run.quiet_ms, run.peak_rss_kib, run.children,
                run.children_peak_rss_kib);
        if (i >= 0) {
            mapped[i] = run.mapped_ms;
            paint[i] = run.painted_ms;
            quiet[i] = run.quiet_ms;
            rss[i] = (double)run.peak_rss_kib;
        }
    }
    printf("%.1f %.1f %.1f %.0f\n", median(mapped, runs), median(paint, runs), median(quiet, runs),
           median(rss, runs));
    grabber_release(&grab);
    XCloseDisplay(display);
    return 0;
}
