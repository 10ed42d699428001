plugins {
    alias(libs.plugins.android.application)
}

android {
    namespace = "org.example.app"
    compileSdk = libs.versions.compileSdk.get().toInt()
    buildToolsVersion = libs.versions.build.tools.get()
    /* Kotlin's comments /* nest */ compileSdk = 1 */
    defaultConfig {
        minSdk = 24
    }
}
