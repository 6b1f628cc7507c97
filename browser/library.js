// JavaScript helpers that SDL's own inline JavaScript calls. The linker cannot see those calls, so
// this entry, kept in the page build, asks for them.
mergeInto(LibraryManager.library, {
  stoneleap_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  stoneleap_sdl_helpers: function () {},
});
