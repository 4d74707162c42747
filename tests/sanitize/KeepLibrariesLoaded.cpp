// Sanitizer builds only, linked into every executable: libraries stay loaded until the process
// ends. glfwTerminate unloads the GL driver, and LeakSanitizer, which names the allocating
// library only at exit, would then report the driver's own leaks as "<unknown module>", past
// any suppression. Unloading a library frees nothing the leak check needs.
extern "C" int dlclose(void*)
{
    return 0;
}
